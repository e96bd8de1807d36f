#pragma once
// Hand-built PCX files for the title picture's tests: a header with the
// fields the viewer reads, followed by data bytes given as they are coded.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

struct PcxFields {
  std::uint8_t manufacturer = 10;
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;
  std::uint8_t bitsPerPixel = 8;
  std::uint16_t xMin = 0;
  std::uint16_t yMin = 0;
  std::uint16_t xMax = 319;
  std::uint16_t yMax = 199;
  std::array<std::uint8_t, 48> palette16{};
  std::uint8_t planes = 1;
  std::uint16_t bytesPerLine = 320;
};

inline std::string PcxHeaderBytes(const PcxFields& f) {
  std::string h(128, '\0');
  auto word = [&h](std::size_t at, std::uint16_t v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>(v >> 8);
  };
  h[0] = static_cast<char>(f.manufacturer);
  h[1] = static_cast<char>(f.version);
  h[2] = static_cast<char>(f.encoding);
  h[3] = static_cast<char>(f.bitsPerPixel);
  word(4, f.xMin);
  word(6, f.yMin);
  word(8, f.xMax);
  word(10, f.yMax);
  for (std::size_t i = 0; i < 48; ++i) h[16 + i] = static_cast<char>(f.palette16[i]);
  h[65] = static_cast<char>(f.planes);
  word(66, f.bytesPerLine);
  return h;
}

inline std::string PcxFile(const PcxFields& f, std::string_view data) {
  return PcxHeaderBytes(f) + std::string(data);
}

// `count` copies of `value` as runs of at most 63.
inline std::string Runs(std::size_t count, std::uint8_t value) {
  std::string out;
  while (count > 0) {
    const std::size_t n = count < 63 ? count : 63;
    out += static_cast<char>(0xC0 | n);
    out += static_cast<char>(value);
    count -= n;
  }
  return out;
}

}  // namespace test
