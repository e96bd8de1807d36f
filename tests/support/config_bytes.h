#pragma once
// QUARVEL.CFG records built byte by byte at the offsets of the file format,
// independent of the program's own reader and writer.

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

inline void PutByte(std::string& cfg, std::size_t offset, std::uint8_t value) {
  cfg[offset] = static_cast<char>(value);
}
inline void PutWord(std::string& cfg, std::size_t offset, std::uint16_t value) {
  cfg[offset] = static_cast<char>(value & 0xFF);
  cfg[offset + 1] = static_cast<char>(value >> 8);
}
inline void PutText(std::string& cfg, std::size_t offset, std::string_view text) {
  cfg[offset] = static_cast<char>(text.size());
  cfg.replace(offset + 1, text.size(), text);
}
// The text of a field as stored: length byte, then the characters.
inline std::string TextAt(const std::string& cfg, std::size_t offset) {
  return cfg.substr(offset + 1, static_cast<std::uint8_t>(cfg[offset]));
}

// A record the reader accepts: modem, COM1, never *70, v1.666, load once.
inline std::string ValidConfig() {
  std::string cfg(558, '\0');
  PutByte(cfg, 0, 1);   // NetworkType
  PutByte(cfg, 1, 1);   // ComPort
  PutByte(cfg, 23, 1);  // CallWaiting
  PutText(cfg, 24, "C:\\WADS");
  PutText(cfg, 448, "C:\\DOOM");
  PutWord(cfg, 494, 3);  // DoomVersion
  PutByte(cfg, 496, 1);  // HasFullEpisodes
  PutByte(cfg, 497, 1);  // ReloadMode
  const std::uint8_t colors[9] = {0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79};
  for (int i = 0; i < 9; ++i) PutByte(cfg, 548 + static_cast<std::size_t>(i), colors[i]);
  return cfg;
}

}  // namespace test
