#pragma once
// The 128-byte header of a ZSoft PCX file, and the PC video mode that fits it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr std::size_t PcxHeaderSize = 128;

struct PcxHeader {
  std::uint8_t Manufacturer = 0;  // 10 for PCX
  std::uint8_t Version = 0;       // 5: the palette is loaded
  std::uint8_t Encoding = 0;      // 1: run-length encoded
  std::uint8_t BitsPerPixel = 0;  // per plane
  std::uint16_t XMin = 0;
  std::uint16_t YMin = 0;
  std::uint16_t XMax = 0;
  std::uint16_t YMax = 0;
  std::array<std::uint8_t, 48> Palette16{};  // 16 x red, green, blue (0..255)
  std::uint8_t Planes = 0;
  std::uint16_t BytesPerLine = 0;  // of one plane

  [[nodiscard]] int Width() const { return XMax - XMin + 1; }  // may be 0 or less
  [[nodiscard]] std::size_t ScanLineLength() const {
    return static_cast<std::size_t>(Planes) * BytesPerLine;
  }
};

PcxHeader ParsePcxHeader(const std::array<std::uint8_t, PcxHeaderSize>& bytes);

struct PictureMode {
  std::uint8_t BiosMode;
  int LastRowOffset;  // rows drawn after the first: 199, 349 or 479
  int ScreenRows;     // 200, 350 or 480
};

// The mode table: planes and bits per pixel (and, for 16 colours, the height)
// choose the mode; any other combination has none.
std::optional<PictureMode> ChoosePictureMode(const PcxHeader& header);
