/*
 * Turns a picture's 8-bit colours into what the adapter takes: 6-bit colour registers in modes 13h
 * and 12h, 2-bit EGA components in the others. The mode must be set first, as setting it reloads
 * the default palette.
 */
#include "setup/pcx_palette.h"

#include "platform/bios/video.h"

std::uint8_t EgaPaletteValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // Brown (170, 85, 0) becomes 2, 1, 0; the high bit of red and the low bit of green give 0x14.
  const int r = red / 64;
  const int g = green / 64;
  const int b = blue / 64;
  return static_cast<std::uint8_t>(((r & 1) << 5) | ((g & 1) << 4) | ((b & 1) << 3) |
                                   ((r >> 1) << 2) | ((g >> 1) << 1) | (b >> 1));
}

void LoadPicturePalette(const PcxHeader& header, std::uint8_t biosMode,
                        const PcxPaletteTable& table) {
  if (biosMode == 0x13) {
    PcxPaletteTable dac{};
    // Colour registers hold 6 bits, so 255 becomes 63.
    for (std::size_t i = 0; i < dac.size(); ++i) dac[i] = table[i] >> 2;
    dos::BiosSetColorRegisters(0, 256, dac.data());
    return;
  }
  std::uint8_t registers[17] = {};
  if (biosMode == 0x12) {
    // Each pixel value must select the colour register of its own number; the BIOS default sends 8
    // to register 56, for one.
    for (std::uint8_t i = 0; i < 16; ++i) registers[i] = i;
    dos::BiosSetPaletteRegisters(registers);
    std::array<std::uint8_t, 48> dac{};
    for (std::size_t i = 0; i < dac.size(); ++i) dac[i] = header.Palette16[i] >> 2;
    dos::BiosSetColorRegisters(0, 16, dac.data());
    return;
  }
  for (std::size_t i = 0; i < 16; ++i) {
    registers[i] = EgaPaletteValue(header.Palette16[i * 3], header.Palette16[i * 3 + 1],
                                   header.Palette16[i * 3 + 2]);
  }
  dos::BiosSetPaletteRegisters(registers);
}
