/*
 * Copies one decoded PCX scan line into video memory in the layout of the current mode.
 * WritePictureLine picks the writer by BIOS mode; each writer drops rows off the screen, works out
 * how many bytes are visible and leaves the bounded copy to CopyLine. The mode must already be
 * set, and the line buffer is changed in place when its last byte is masked.
 */
#include "setup/pcx_line_writers.h"

#include <algorithm>
#include <cstddef>

#include "platform/bios/video.h"

namespace {

constexpr std::uint16_t VgaSegment = 0xA000;
constexpr std::uint16_t CgaSegment = 0xB800;

// Masks the last byte and copies `count` bytes from `from` in the line; a
// header whose planes overlap or run past the line copies what the buffer
// holds, never more.
void CopyLine(std::span<std::uint8_t> line, std::size_t from, int count, std::uint8_t lastMask,
              std::uint16_t segment, std::uint16_t offset) {
  if (count <= 0 || from >= line.size()) return;
  // The count comes from the picture's width, so it is cut to what the buffer holds after `from`.
  const std::size_t n = std::min(static_cast<std::size_t>(count), line.size() - from);
  line[from + n - 1] &= lastMask;
  dos::VideoMemoryWrite(segment, offset, line.data() + from, n);
}

}  // namespace

void WriteCgaLine(const PcxHeader& header, int y, std::span<std::uint8_t> line) {
  if (y < 0 || y >= 200) return;
  const int bits = header.BitsPerPixel;
  // BitsPerPixel must not be 0, as it divides here.
  const int perByte = 8 / bits;
  const int width = header.Width();
  int n = (width + perByte - 1) / perByte;
  int leftover = width % perByte;
  if (n > 80) {
    n = 80;
    leftover = 0;
  }
  // Clears the padding pixels after the right edge: 318 pixels at 2 bits give 80 bytes with 2
  // pixels left over, so the mask is 0xF0.
  const std::uint8_t mask =
      leftover > 0 ? static_cast<std::uint8_t>(0xFF << (8 - bits * leftover)) : std::uint8_t{0xFF};
  // Odd rows lie 8192 bytes after even ones: row 5 starts at 8192 + 2 * 80 = 8352.
  CopyLine(line, 0, n, mask, CgaSegment, static_cast<std::uint16_t>((y & 1) * 8192 + (y / 2) * 80));
}

void WritePlanarLine(const PcxHeader& header, int y, int screenRows, std::span<std::uint8_t> line) {
  if (y < 0 || y >= screenRows) return;
  // Graphics controller register 5 set to 0 selects write mode 0, so bytes reach the enabled
  // planes as they are.
  dos::PortOut(0x3CE, 5);
  dos::PortOut(0x3CF, 0);
  const int width = header.Width();
  int n = (width + 7) / 8;
  int leftover = width % 8;
  if (n >= 80) {
    n = 80;
    leftover = 0;
  }
  const std::uint8_t mask =
      leftover > 0 ? static_cast<std::uint8_t>(0xFF << (8 - leftover)) : std::uint8_t{0xFF};
  for (int plane = 0; plane < header.Planes; ++plane) {
    dos::PortOut(0x3C4, 2);
    dos::PortOut(0x3C5, static_cast<std::uint8_t>(1 << plane));
    CopyLine(line, static_cast<std::size_t>(plane) * header.BytesPerLine, n, mask, VgaSegment,
             static_cast<std::uint16_t>(y * 80));
  }
  // Enables all four planes again, or later writes would reach just the last one.
  dos::PortOut(0x3C4, 2);
  dos::PortOut(0x3C5, 0x0F);
}

void WriteMcgaLine(const PcxHeader& header, int y, std::span<std::uint8_t> line) {
  if (y < 0 || y >= 200) return;
  const int n = std::min(header.Width(), 320);
  CopyLine(line, 0, n, 0xFF, VgaSegment, static_cast<std::uint16_t>(y * 320));
}

void WritePictureLine(const PcxHeader& header, const PictureMode& mode, int y,
                      std::span<std::uint8_t> line) {
  switch (mode.BiosMode) {
    case 0x04:
    case 0x06:
      WriteCgaLine(header, y, line);
      break;
    case 0x10:
    case 0x12:
      WritePlanarLine(header, y, mode.ScreenRows, line);
      break;
    default:
      WriteMcgaLine(header, y, line);
      break;
  }
}
