#include "platform/bios/video_palettes.h"

namespace dos {

namespace {

// The 16 CGA colours, brown included, 6 bits a component.
constexpr std::uint8_t CgaColours[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
};

// The grey ramp of mode 13h's entries 16..31.
constexpr std::uint8_t Greys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                    0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// Mode 13h's entries 32..247: nine runs of 24 hues (blue, magenta, red,
// yellow, green, cyan and back), each run from its five levels low..high.
constexpr std::uint8_t HueLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};
// Level index (0 low .. 4 high) of red, green and blue for each of the 24 hues.
constexpr std::uint8_t HueSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

void Put(std::array<std::uint8_t, 256 * 3>& dac, int entry, std::uint8_t r, std::uint8_t g,
         std::uint8_t b) {
  dac[static_cast<std::size_t>(entry * 3)] = r;
  dac[static_cast<std::size_t>(entry * 3 + 1)] = g;
  dac[static_cast<std::size_t>(entry * 3 + 2)] = b;
}

// Index bits rgbRGB: primary in bits 2..0, secondary in bits 5..3.
std::uint8_t EgaLevel(int index, int primaryBit) {
  const int level = ((index >> primaryBit) & 1) * 2 + ((index >> (primaryBit + 3)) & 1);
  return static_cast<std::uint8_t>(level * 0x15);
}

}  // namespace

std::array<std::uint8_t, 17> DefaultPaletteRegisters(std::uint8_t mode) {
  switch (mode) {
    case 0x04:
      return {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07, 0x10,
              0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x00};
    case 0x06:
      return {0x00, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17,
              0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x00};
    case 0x07:
      return {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x10,
              0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00};
    case 0x13:
      return {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
              0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x00};
    default:
      return {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
              0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
  }
}

std::array<std::uint8_t, 256 * 3> DefaultDac(std::uint8_t mode) {
  std::array<std::uint8_t, 256 * 3> dac{};
  if (mode == 0x13) {
    for (int i = 0; i < 16; ++i) Put(dac, i, CgaColours[i][0], CgaColours[i][1], CgaColours[i][2]);
    for (int i = 0; i < 16; ++i) Put(dac, 16 + i, Greys[i], Greys[i], Greys[i]);
    for (int run = 0; run < 9; ++run) {
      for (int hue = 0; hue < 24; ++hue) {
        const auto& s = HueSteps[hue];
        const auto& l = HueLevels[run];
        Put(dac, 32 + run * 24 + hue, l[s[0]], l[s[1]], l[s[2]]);
      }
    }
    return dac;  // 248..255 stay black
  }
  // The 64-entry table repeats through all 256 entries; colour select is 0,
  // so only the first 64 are reached.
  for (int i = 0; i < 256; ++i) {
    const int index = i & 0x3F;
    if (IsCgaMode(mode)) {
      const auto& c = CgaColours[(index & 7) | ((index & 0x10) >> 1)];
      Put(dac, i, c[0], c[1], c[2]);
    } else {
      Put(dac, i, EgaLevel(index, 2), EgaLevel(index, 1), EgaLevel(index, 0));
    }
  }
  return dac;
}

}  // namespace dos
