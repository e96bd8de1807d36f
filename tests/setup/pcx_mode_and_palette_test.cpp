/*
 * Runs two decisions about a PCX picture through tables of cases: which BIOS video mode its header
 * calls for, and which EGA palette value an RGB colour becomes. Neither needs a screen or a file,
 * since the inputs are four header fields or three colour components.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "setup/pcx_header.h"
#include "setup/pcx_palette.h"

namespace {

TEST(PcxModeTable, PlanesBitsAndHeightChooseTheMode) {
  struct Case {
    std::uint8_t planes;
    std::uint8_t bits;
    std::uint16_t yMin;
    std::uint16_t yMax;
    int mode;  // -1: refused
    int lastRowOffset;
  };
  // Height counts from yMin: 10..359 spans 349 and stays in mode 0x10, while 0..350 is one row too
  // many and moves to 0x12. For one plane the bits alone decide, so 480 rows of 8 bits still get
  // 0x13.
  const Case cases[] = {
      {4, 1, 0, 349, 0x10, 349},  {4, 1, 0, 350, 0x12, 479}, {4, 1, 10, 359, 0x10, 349},
      {4, 1, 100, 50, 0x10, 349},  // upside down: no rows, EGA
      {1, 1, 0, 199, 0x06, 199},  {1, 2, 0, 199, 0x04, 199}, {1, 8, 0, 479, 0x13, 199},
      {1, 4, 0, 199, -1, 0},      {3, 8, 0, 199, -1, 0},     {4, 2, 0, 199, -1, 0},
      {4, 8, 0, 199, -1, 0},      {2, 1, 0, 199, -1, 0},     {0, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    PcxHeader h;
    h.Planes = c.planes;
    h.BitsPerPixel = c.bits;
    h.YMin = c.yMin;
    h.YMax = c.yMax;
    const auto mode = ChoosePictureMode(h);
    SCOPED_TRACE(testing::Message() << int(c.planes) << " planes, " << int(c.bits) << " bits, "
                                    << c.yMin << ".." << c.yMax);
    if (c.mode < 0) {
      EXPECT_FALSE(mode.has_value());
      continue;
    }
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->BiosMode, c.mode);
    EXPECT_EQ(mode->LastRowOffset, c.lastRowOffset);
  }
}

TEST(PcxPalette, EgaValueTakesTwoBitsOfEachComponent) {
  struct Case {
    std::uint8_t r, g, b;
    std::uint8_t value;
  };
  // Bits 5..0: secondary red, green, blue, primary red, green, blue.
  const Case cases[] = {
      {0, 0, 0, 0x00},    {63, 63, 63, 0x00},   {64, 0, 0, 0x20},  {0, 127, 0, 0x10},
      {0, 0, 128, 0x01},  {191, 0, 0, 0x04},    {192, 0, 0, 0x24}, {255, 255, 255, 0x3F},
      {170, 85, 0, 0x14}, {85, 255, 255, 0x3B}, {0, 0, 255, 0x09},
  };
  for (const Case& c : cases) {
    // Only the top two bits count. 170 is binary 10 on top and sets primary red, 0x04; 85 is 01
    // and sets secondary green, 0x10; together 0x14.
    EXPECT_EQ(EgaPaletteValue(c.r, c.g, c.b), c.value)
        << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

}  // namespace
