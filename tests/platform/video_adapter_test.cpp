/*
 * Drives the emulated video adapter through its BIOS calls, ports and memory windows, and checks
 * the picture that comes out. A test sets a mode, writes pixels through that mode's window, then
 * reads colours from RenderVideo's RGB image or compares the escape sequences of
 * EncodeGraphicsForTerminal. The adapter's state is shared by the whole process, so both fixtures
 * reset it before each test. The mode has to be set before pixels are written, because a mode set
 * clears video memory and decides which window answers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bios/video.h"
#include "platform/terminal/picture_encoder.h"
#include "support/harness.h"

namespace {

using Rgb = std::array<int, 3>;

// Rows follow each other without padding, three bytes to a pixel: in a 320-wide image (1, 2)
// starts at (2 * 320 + 1) * 3 = 1923. Nothing is range-checked, so the image must be known to
// contain the point.
Rgb PixelAt(const dos::RgbImage& image, int x, int y) {
  const auto at = (static_cast<std::size_t>(y) * image.width + x) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

// Port 3C4h selects the sequencer register and 3C5h writes it, so the index has to go first.
// Register 2 is the map mask: bit n lets writes reach plane n.
void SetMapMask(std::uint8_t mask) {
  dos::PortOut(0x3C4, 2);
  dos::PortOut(0x3C5, mask);
}

// Writes pixel value `value` at (0, 0) of a freshly set mode.
void PutFirstPixel(std::uint8_t mode, std::uint8_t value) {
  std::uint8_t byte = value;
  switch (mode) {
    case 0x04:
      // Four pixels share a byte, the leftmost in the top two bits: value 2 becomes 0x80.
      byte = static_cast<std::uint8_t>(value << 6);
      dos::VideoMemoryWrite(0xB800, 0, &byte, 1);
      break;
    case 0x06:
      byte = static_cast<std::uint8_t>(value << 7);
      dos::VideoMemoryWrite(0xB800, 0, &byte, 1);
      break;
    case 0x10:
    case 0x12:
      // Bit 7 is the leftmost pixel of the byte. The value goes into the map mask instead: 6 sets
      // the bit in planes 1 and 2, and these two bits make up the pixel. The memory must be zero
      // beforehand, as the other planes are not written.
      byte = 0x80;
      SetMapMask(value);
      dos::VideoMemoryWrite(0xA000, 0, &byte, 1);
      // Opens all four planes again, so that later writes do not inherit this pixel's mask.
      SetMapMask(0x0F);
      break;
    default:
      dos::VideoMemoryWrite(0xA000, 0, &byte, 1);
      break;
  }
}

class VideoAdapter : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
};

struct ModeCase {
  const char* name;
  std::uint8_t mode;
  int width;
  int height;
  std::uint8_t value;  // pixel value written
  Rgb colour;          // what the mode's default palette shows for it
};

// The VGA BIOS defaults: EGA colours in 10h/12h (6 is brown through
// register 14h), CGA colours rgbI in the 200-line modes, the standard 256
// colours in 13h.
const ModeCase ModeCases[] = {
    {"Ega350Brown", 0x10, 640, 350, 6, {170, 85, 0}},
    {"Ega350White", 0x10, 640, 350, 15, {255, 255, 255}},
    {"Vga480LightBlue", 0x12, 640, 480, 9, {85, 85, 255}},
    {"Cga4LightCyan", 0x04, 320, 200, 1, {85, 255, 255}},
    {"Cga4LightMagenta", 0x04, 320, 200, 2, {255, 85, 255}},
    {"Cga2White", 0x06, 640, 200, 1, {255, 255, 255}},
    {"Mcga256Brown", 0x13, 320, 200, 6, {170, 85, 0}},
    {"Mcga256Grey", 0x13, 320, 200, 24, {113, 113, 113}},
    {"Mcga256Red", 0x13, 320, 200, 40, {255, 0, 0}},
    {"Mcga256DimOrange", 0x13, 320, 200, 178 + 8, {65, 32, 0}},
    {"Mcga256LastBlack", 0x13, 320, 200, 255, {0, 0, 0}},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class VideoModeDefaults : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override { test::ResetAll(); }
};

TEST_P(VideoModeDefaults, RendersTheModesSizeAndDefaultColour) {
  const ModeCase& c = GetParam();
  dos::BiosSetVideoMode(c.mode);
  EXPECT_EQ(dos::BiosGetVideoMode(), c.mode);
  EXPECT_FALSE(dos::IsTextMode());
  PutFirstPixel(c.mode, c.value);
  const dos::RgbImage image = dos::RenderVideo();
  // The size checks are fatal because PixelAt would otherwise index outside a smaller image.
  ASSERT_EQ(image.width, c.width);
  ASSERT_EQ(image.height, c.height);
  ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(c.width * c.height * 3));
  EXPECT_EQ(PixelAt(image, 0, 0), c.colour);
  // The neighbour and the last pixel stay black, so the write coloured one pixel and not the whole
  // byte's worth.
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(image, c.width - 1, c.height - 1), (Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoModeDefaults, ::testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoAdapter, TextModesRenderNothingAndUnknownModesAreIgnored) {
  EXPECT_EQ(dos::BiosGetVideoMode(), 3);
  EXPECT_TRUE(dos::IsTextMode());
  EXPECT_EQ(dos::RenderVideo().width, 0);
  EXPECT_EQ(dos::EncodeGraphicsForTerminal(80, 25), "");
  dos::BiosSetVideoMode(0x0D);
  EXPECT_EQ(dos::BiosGetVideoMode(), 3);
  dos::BiosSetVideoMode(0x12);
  // Unlike 0Dh, mode 07h is accepted: it takes the adapter from graphics mode 12h back to text.
  dos::BiosSetVideoMode(0x07);
  EXPECT_TRUE(dos::IsTextMode());
}

// A row is 80 bytes, so offset 80 is the start of row 1 and offset 81 covers x = 8 to 15. The
// first write puts F0 and 0F into planes 0 and 2, the second puts F0 into plane 3 at offset 81.
// Pixels 0-3 are therefore 5, 4-7 are 0, 8-11 are 8 and 12-15 are 5.
TEST_F(VideoAdapter, PlanarWritesGoToThePlanesOfTheMapMask) {
  dos::BiosSetVideoMode(0x12);
  const std::uint8_t bytes[2] = {0xF0, 0x0F};
  SetMapMask(0x05);  // planes 0 and 2
  dos::VideoMemoryWrite(0xA000, 80, bytes, 2);
  SetMapMask(0x08);
  dos::VideoMemoryWrite(0xA000, 81, bytes, 1);
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    // Register 4 of the graphics controller selects the one plane that reads return; the map mask
    // affects writes only.
    dos::PortOut(0x3CE, 4);
    dos::PortOut(0x3CF, plane);
    const bool enabled = plane == 0 || plane == 2;
    EXPECT_EQ(dos::VideoMemoryRead(0xA000, 80), enabled ? 0xF0 : 0x00) << int(plane);
    EXPECT_EQ(dos::VideoMemoryRead(0xA000, 81), plane == 3 ? 0xF0 : (enabled ? 0x0F : 0))
        << int(plane);
  }
  const dos::RgbImage image = dos::RenderVideo();
  EXPECT_EQ(PixelAt(image, 0, 1), (Rgb{170, 0, 170}));   // 5: magenta
  EXPECT_EQ(PixelAt(image, 4, 1), (Rgb{0, 0, 0}));       // 0
  EXPECT_EQ(PixelAt(image, 8, 1), (Rgb{85, 85, 85}));    // 8: dark grey
  EXPECT_EQ(PixelAt(image, 12, 1), (Rgb{170, 0, 170}));  // 5 again
}

// Even rows start at offset 0 and odd rows at 0x2000, each bank with 80 bytes per row. Row y is at
// (y % 2) * 0x2000 + (y / 2) * 80, which puts row 3 at 0x2000 + 80.
TEST_F(VideoAdapter, CgaRowsAlternateBetweenTheTwoBanks) {
  dos::BiosSetVideoMode(0x06);
  const std::uint8_t on = 0x80;
  dos::VideoMemoryWrite(0xB800, 0x2000, &on, 1);       // row 1
  dos::VideoMemoryWrite(0xB800, 80, &on, 1);           // row 2
  dos::VideoMemoryWrite(0xB800, 0x2000 + 80, &on, 1);  // row 3
  const dos::RgbImage image = dos::RenderVideo();
  const Rgb white{255, 255, 255};
  const Rgb black{0, 0, 0};
  EXPECT_EQ(PixelAt(image, 0, 0), black);
  EXPECT_EQ(PixelAt(image, 0, 1), white);
  EXPECT_EQ(PixelAt(image, 0, 2), white);
  EXPECT_EQ(PixelAt(image, 0, 3), white);
  EXPECT_EQ(PixelAt(image, 0, 4), black);
}

TEST_F(VideoAdapter, OnlyTheCurrentModesWindowAnswers) {
  const std::uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  dos::VideoMemoryWrite(0xA000, 0, bytes, 16);  // text mode: no graphics window
  dos::BiosSetVideoMode(0x13);
  EXPECT_EQ(dos::VideoMemoryRead(0xA000, 0), 0);
  dos::VideoMemoryWrite(0xB800, 0, bytes, 16);
  EXPECT_EQ(dos::VideoMemoryRead(0xB800, 0), 0xFF);
  // Eight of the 16 bytes fit, so offset 0xFFFF gets the eighth. The rest must not wrap round to
  // offset 0.
  dos::VideoMemoryWrite(0xA000, 0xFFF8, bytes, 16);  // cut at the end of the segment
  EXPECT_EQ(dos::VideoMemoryRead(0xA000, 0xFFFF), 8);
  EXPECT_EQ(dos::VideoMemoryRead(0xA000, 0), 0);
  dos::BiosSetVideoMode(0x04);
  // This window is 32 KB long: its last byte takes the first value, and the address after it reads
  // as 0xFF, like memory outside the window.
  dos::VideoMemoryWrite(0xB800, 0x7FFF, bytes, 16);
  EXPECT_EQ(dos::VideoMemoryRead(0xB800, 0x7FFF), 1);
  EXPECT_EQ(dos::VideoMemoryRead(0xB800, 0x8000), 0xFF);
  EXPECT_EQ(dos::VideoMemoryRead(0xB800, 0), 0) << "a mode set clears memory";
}

// In mode 12h a pixel goes through two tables: value 1 selects palette register 1, which holds
// 0x21, and colour register 0x21 gives the colour. Its 6-bit parts widen to 8 bits by repeating
// their top bits: 0x20 becomes 128 + 2 = 130, and 0x3F becomes 255.
TEST_F(VideoAdapter, PaletteAndColourRegistersChooseTheColours) {
  dos::BiosSetVideoMode(0x12);
  std::uint8_t registers[17] = {0, 0x21};
  registers[16] = 0x07;
  dos::BiosSetPaletteRegisters(registers);
  const std::uint8_t dac[3] = {0x3F, 0x20, 0x01};
  dos::BiosSetColorRegisters(0x21, 1, dac);
  std::uint8_t back[17] = {};
  dos::BiosGetPaletteRegisters(back);
  EXPECT_EQ(back[1], 0x21);
  EXPECT_EQ(back[16], 0x07);
  std::uint8_t dacBack[3] = {};
  dos::BiosGetColorRegisters(0x21, 1, dacBack);
  EXPECT_EQ(dacBack[1], 0x20);
  PutFirstPixel(0x12, 1);
  EXPECT_EQ(PixelAt(dos::RenderVideo(), 0, 0), (Rgb{255, 130, 4}));

  dos::BiosSetVideoMode(0x13);  // the pixel value is the DAC entry
  const std::uint8_t grey[3] = {0x10, 0x10, 0x10};
  dos::BiosSetColorRegisters(200, 1, grey);
  dos::BiosSetColorRegisters(300, 1, grey);  // past the DAC: ignored
  PutFirstPixel(0x13, 200);
  EXPECT_EQ(PixelAt(dos::RenderVideo(), 0, 0), (Rgb{65, 65, 65}));
}

TEST_F(VideoAdapter, EveryChangeMovesTheChangeCount) {
  std::uint64_t last = dos::VideoChangeCount();
  // Each call also takes over the new count, so the next one sees only changes made after it.
  auto moved = [&last] {
    const std::uint64_t now = dos::VideoChangeCount();
    const bool result = now != last;
    last = now;
    return result;
  };
  dos::BiosSetVideoMode(0x13);
  EXPECT_TRUE(moved());
  const std::uint8_t byte = 1;
  dos::VideoMemoryWrite(0xA000, 5, &byte, 1);
  EXPECT_TRUE(moved());
  dos::BiosSetColorRegisters(0, 1, std::array<std::uint8_t, 3>{}.data());
  EXPECT_TRUE(moved());
  // Rendering must leave the count alone, or drawing the picture would itself look like a change.
  dos::RenderVideo();
  EXPECT_FALSE(moved());
}

TEST_F(VideoAdapter, TerminalPictureIsCentredHalfBlocksInTrueColour) {
  dos::BiosSetVideoMode(0x13);
  const std::vector<std::uint8_t> red(320 * 100, 4);
  const std::vector<std::uint8_t> blue(320 * 100, 1);
  dos::VideoMemoryWrite(0xA000, 0, red.data(), red.size());
  dos::VideoMemoryWrite(0xA000, 320 * 100, blue.data(), blue.size());
  // 4 x 1 cells are 4 x 2 square pixels; a 4:3 picture 2 high is 2 wide.
  const std::string black = "\x1b[48;2;0;0;0m ";
  // Two of the four cells are picture, which leaves one black cell on each side. The upper half
  // block shows the red top row as foreground and the blue bottom row as background; the colours
  // are sent once for both cells.
  EXPECT_EQ(dos::EncodeGraphicsForTerminal(4, 1),
            "\x1b[1;1H" + black + "\x1b[48;2;0;0;170m\x1b[38;2;170;0;0m\xE2\x96\x80\xE2\x96\x80" +
                black + "\x1b[0m");
  const std::string large = dos::EncodeGraphicsForTerminal(80, 25);
  EXPECT_NE(large.find("\x1b[25;1H"), std::string::npos);
  EXPECT_EQ(large.find("\x1b[26;1H"), std::string::npos);
  EXPECT_EQ(dos::EncodeGraphicsForTerminal(0, 25), "");
}

}  // namespace
