/*
 * PCX files are built in memory, written to a temporary directory and shown by the viewer, with a
 * key queued beforehand to end its wait. The graphics mode is still set when the viewer returns,
 * so the tests can then read the video mode, the video memory, the colour registers or the
 * rendered image. Bad files take another path: the program ends with exit code 0 and leaves a
 * message on the text screen. The check behind some of those messages is also called directly,
 * with the file name placed in the shared picture state.
 */
#include "setup/title_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "setup/picture_file_check.h"
#include "setup/title_picture_state.h"
#include "support/harness.h"
#include "support/pcx_fixture.h"

namespace {

// Modes 10h, 12h and 13h have their memory at segment A000, the CGA modes 04h and 06h at B800.
constexpr std::uint16_t A000 = 0xA000;
constexpr std::uint16_t B800 = 0xB800;

// Takes ints so that values above 0x7F need no cast at the call, and appends them singly, so a
// zero byte does not end the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

class TitlePictureTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }

  // Shows `bytes` as PIC.PCX with one key to end the wait; the exit code, or -1.
  int Show(const std::string& bytes) {
    dir_.Write("PIC.PCX", bytes);
    test::Type({test::Enter});
    return test::Run([] { ShowTitlePicture("PIC.PCX"); });
  }

  // The viewer is given the bare name PIC.PCX, so it has to find the file in this directory.
  test::TempDir dir_;
};

TEST_F(TitlePictureTest, RunCrossesTheLineEndAndAZeroRunStoresNothing) {
  test::PcxFields f;
  f.version = 0;  // keeps the default palette
  f.xMax = 3;
  f.yMax = 1;
  f.bytesPerLine = 4;
  // Six 7s: four end row 0, two start row 1; C0 consumes its value only.
  ASSERT_EQ(Show(test::PcxFile(f, Bytes({0xC6, 7, 0xC0, 0x55, 1, 2}))), -1);
  EXPECT_EQ(dos::BiosGetVideoMode(), 0x13);
  // After the two 7s carried into row 1, C0 swallows 0x55 without storing it, and 1 and 2 fill the
  // row. The fifth column lies right of the four-pixel picture and must stay 0.
  const int expected[2][5] = {{7, 7, 7, 7, 0}, {7, 7, 1, 2, 0}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(dos::VideoMemoryRead(A000, static_cast<std::uint16_t>(y * 320 + x)), expected[y][x])
          << x << "," << y;
    }
  }
}

TEST_F(TitlePictureTest, EightBitPaletteNeedsTheTwelveMarker) {
  struct Case {
    const char* name;
    int marker;
    int dacRed;  // of colour 1, from 0xFC in the table
    int shownRed;
  };
  // The table holds 8-bit levels and the registers 6-bit ones: 0xFC shifted right by two is 63,
  // the highest level, which is rendered as 255.
  for (const Case c : {Case{"with 12", 12, 63, 255}, Case{"without", 11, 0, 0}}) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    test::PcxFields f;
    std::string data = test::Runs(320 * 200, 1);
    // One marker byte and 256 colours of three bytes make 769. Colour 1 follows the marker and the
    // three bytes of colour 0, so its red is at index 1 + 3.
    std::string palette(769, '\0');
    palette[0] = static_cast<char>(c.marker);
    palette[1 + 3] = static_cast<char>(0xFC);
    ASSERT_EQ(Show(test::PcxFile(f, data + palette)), -1);
    // Decoded from byte 128 in both cases; without the marker all 256 are black.
    EXPECT_EQ(dos::VideoMemoryRead(A000, 0), 1);
    EXPECT_EQ(dos::VideoMemoryRead(A000, 63999), 1);
    std::uint8_t dac[256 * 3] = {};
    dos::BiosGetColorRegisters(0, 256, dac);
    EXPECT_EQ(dac[3], c.dacRed);
    if (c.marker != 12) {
      for (std::uint8_t v : dac) ASSERT_EQ(v, 0);
    }
    const dos::RgbImage image = dos::RenderVideo();
    EXPECT_EQ(image.rgb[0], c.shownRed);
  }
}

TEST_F(TitlePictureTest, NarrowOneBitPictureMasksItsLastByte) {
  test::PcxFields f;
  f.bitsPerPixel = 1;
  f.xMax = 629;  // 79 bytes, the last with 6 pixels
  f.yMax = 1;
  f.bytesPerLine = 80;
  ASSERT_EQ(Show(test::PcxFile(f, test::Runs(160, 0xFF))), -1);
  EXPECT_EQ(dos::BiosGetVideoMode(), 0x06);
  // Mode 06h keeps even rows at offset 0 and odd rows at 0x2000, so the two banks are rows 0 and
  // 1. 630 pixels are 78 full bytes and 6 bits, which turns the 0xFF at byte 78 into 0xFC. Byte 79
  // is in the file too but lies outside the picture, so it must not be drawn.
  for (std::uint16_t bank : {0x0000, 0x2000}) {
    EXPECT_EQ(dos::VideoMemoryRead(B800, bank + 77), 0xFF);
    EXPECT_EQ(dos::VideoMemoryRead(B800, bank + 78), 0xFC);
    EXPECT_EQ(dos::VideoMemoryRead(B800, bank + 79), 0x00);
  }
}

TEST_F(TitlePictureTest, PlanarLineGoesPlaneByPlaneWithTheLastByteMasked) {
  test::PcxFields f;
  f.bitsPerPixel = 1;
  f.planes = 4;
  f.xMax = 11;  // 2 bytes, the last with 4 pixels
  f.yMax = 479;
  f.bytesPerLine = 2;
  // A byte of 0xC0 or more would be read as a run count, so each 0xFF is stored as a run of one,
  // C1 FF. The smaller values stand for themselves.
  std::string data;
  for (int y = 0; y < 480; ++y)
    data += Bytes({0x01, 0xC1, 0xFF, 0x02, 0xC1, 0xFF, 0x03, 0x3F, 0x04, 0x05});
  ASSERT_EQ(Show(test::PcxFile(f, data)), -1);
  EXPECT_EQ(dos::BiosGetVideoMode(), 0x12);
  // Twelve pixels leave four bits in the second byte, a mask of 0xF0. So 0x3F in plane 2 becomes
  // 0x30, and 0x05 in plane 3 becomes 0.
  const int expected[4][2] = {{0x01, 0xF0}, {0x02, 0xF0}, {0x03, 0x30}, {0x04, 0x00}};
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    // Register 4 of the graphics controller selects the plane that reads of video memory return;
    // without it the four planes could not be told apart.
    dos::PortOut(0x3CE, 4);
    dos::PortOut(0x3CF, plane);
    for (std::uint16_t y : {0, 479}) {
      EXPECT_EQ(dos::VideoMemoryRead(A000, y * 80), expected[plane][0]) << int(plane);
      EXPECT_EQ(dos::VideoMemoryRead(A000, y * 80 + 1), expected[plane][1]) << int(plane);
    }
  }
  // The map mask decides which planes a write reaches. Left on a single plane, it would make later
  // drawing miss the other three.
  dos::PortOut(0x3C4, 2);
  EXPECT_EQ(dos::PortIn(0x3C5), 0x0F) << "map mask back to all planes";
  dos::PortOut(0x3CE, 5);
  EXPECT_EQ(dos::PortIn(0x3CF), 0x00) << "write mode 0";
}

TEST_F(TitlePictureTest, PictureTallerThanTheScreenIsCut) {
  struct Case {
    const char* name;
    std::uint8_t bits;
    std::uint8_t planes;
    std::uint16_t xMax;
    int rows;        // in the file
    int screenRows;  // drawn
    std::uint8_t mode;
  };
  // Each picture is one byte wide per plane: one 8-bit pixel, four 2-bit pixels or eight 1-bit
  // pixels, hence xMax 0, 3 and 7.
  for (const Case c : {Case{"MCGA", 8, 1, 0, 300, 200, 0x13}, Case{"CGA", 2, 1, 3, 260, 200, 0x04},
                       Case{"VGA", 1, 4, 7, 600, 480, 0x12}}) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    test::PcxFields f;
    f.bitsPerPixel = c.bits;
    f.planes = c.planes;
    f.xMax = c.xMax;
    f.yMax = static_cast<std::uint16_t>(c.rows - 1);
    f.bytesPerLine = 1;
    // Row y holds 1..62, rows from `screenRows` on hold 0x3F.
    auto value = [&c](int y) { return y < c.screenRows ? y % 62 + 1 : 0x3F; };
    // The values stay below 0xC0, so the bytes need no run codes. All planes of a row get the same
    // value, so it does not matter which plane is read back.
    std::string data;
    for (int y = 0; y < c.rows; ++y) {
      for (int p = 0; p < c.planes; ++p) data += static_cast<char>(value(y));
    }
    ASSERT_EQ(Show(test::PcxFile(f, data)), -1);
    EXPECT_EQ(dos::BiosGetVideoMode(), c.mode);
    const int last = c.screenRows - 1;
    // In mode 12h a row takes 80 bytes, so row 479 starts at 38320. In mode 13h row 199 starts at
    // 199 * 320 = 63680. In mode 04h row 199 is odd and thus the 100th row of the second bank:
    // 0x2000 + 99 * 80 = 16112.
    std::uint16_t lastOffset = static_cast<std::uint16_t>(last * 80);
    if (c.mode == 0x13) lastOffset = static_cast<std::uint16_t>(last * 320);
    if (c.mode == 0x04) lastOffset = static_cast<std::uint16_t>(0x2000 + (last / 2) * 80);
    const std::uint16_t segment = c.mode == 0x04 ? B800 : A000;
    EXPECT_EQ(dos::VideoMemoryRead(segment, lastOffset), value(last));
    // Nothing of the rows below lands anywhere.
    for (std::uint32_t offset = 0; offset < 0x10000; ++offset) {
      // Visible rows hold at most 62, so a 63 could come only from a row that should have been
      // cut. The counter has 32 bits because a 16-bit one would wrap to 0 and never reach 0x10000.
      ASSERT_NE(dos::VideoMemoryRead(segment, static_cast<std::uint16_t>(offset)), 0x3F) << offset;
    }
  }
}

TEST_F(TitlePictureTest, RowsKeepTheirScreenRowAndRowsBelowTheScreenAreDropped) {
  test::PcxFields f;
  f.version = 0;
  f.bitsPerPixel = 1;
  f.xMax = 7;
  f.yMin = 150;
  f.yMax = 260;
  f.bytesPerLine = 1;
  // Rows 150 to 260 are 111 lines, of which the first 50 fit above row 200. 0xAA has its top bit
  // set, so the leftmost pixel of a drawn row is lit.
  ASSERT_EQ(Show(test::PcxFile(f, test::Runs(111, 0xAA))), -1);
  const dos::RgbImage image = dos::RenderVideo();
  // Looks at the red byte of the first pixel in a row of 640 pixels with three bytes each.
  auto lit = [&image](int y) { return image.rgb[static_cast<std::size_t>(y) * 640 * 3] != 0; };
  for (int y = 0; y < 200; ++y) EXPECT_EQ(lit(y), y >= 150) << y;
}

TEST_F(TitlePictureTest, FileEndingEarlyLeavesTheRestZero) {
  // Version 5 too: a file shorter than the 256-colour palette has none.
  for (std::uint8_t version : {0, 5}) {
    SCOPED_TRACE(int(version));
    test::ResetAll();
    test::PcxFields f;
    f.version = version;
    ASSERT_EQ(Show(test::PcxFile(f, Bytes({1, 2, 0xC3, 5, 0xC9}))), -1);
    // C3 5 gives three 5s. The closing C9 announces nine bytes, but the file ends before their
    // value, so nothing is stored for it.
    const int expected[] = {1, 2, 5, 5, 5, 0, 0};
    for (std::uint16_t x = 0; x < 7; ++x) EXPECT_EQ(dos::VideoMemoryRead(A000, x), expected[x]);
    for (std::uint16_t offset = 7; offset < 64000; ++offset) {
      ASSERT_EQ(dos::VideoMemoryRead(A000, offset), 0) << offset;
    }
  }
}

TEST_F(TitlePictureTest, WidestAcceptedScanLineTakesTheLongestRun) {
  test::PcxFields f;
  f.xMax = 3937;
  f.yMax = 1;
  f.bytesPerLine = 3938;  // with a 63-byte run: 4001
  // Row 0 ends with a run starting on its last byte; 62 bytes carry over.
  const std::string data = test::Runs(3937, 9) + Bytes({0xFF, 4}) + test::Runs(3938 - 62, 6);
  ASSERT_EQ(Show(test::PcxFile(f, data)), -1);
  // Only the first 320 of the 3938 columns fit on the screen. Offset 320 is therefore the start of
  // row 1, which opens with the 62 carried 4s and goes on with 6 at column 62.
  EXPECT_EQ(dos::VideoMemoryRead(A000, 319), 9);
  EXPECT_EQ(dos::VideoMemoryRead(A000, 320), 4);
  EXPECT_EQ(dos::VideoMemoryRead(A000, 320 + 62), 6);
}

TEST_F(TitlePictureTest, ExtendedKeyIsConsumedWithBothCodes) {
  test::PcxFields f;
  dir_.Write("PIC.PCX", test::PcxFile(f, ""));
  // An extended key arrives as two codes, a zero and then its scan code. If the viewer took just
  // the zero, the read below would return the scan code of Up instead of x.
  test::Type({test::Up, {'x', 45}});
  ASSERT_EQ(test::Run([] { ShowTitlePicture("PIC.PCX"); }), -1);
  EXPECT_EQ(dos::ReadKey(), 'x');
}

TEST_F(TitlePictureTest, ErrorsEndTheProgramWithTheirMessage) {
  struct Case {
    const char* name;
    std::string bytes;  // of PIC.PCX
    std::function<void()> body;
    std::string message;
  };
  const test::PcxFields good;
  // Changes one thing in an otherwise good header, so a case fails for that reason alone. No pixel
  // data follows, as these files are refused because of their header.
  auto with = [good](auto change) {
    test::PcxFields f = good;
    change(f);
    return test::PcxFile(f, "");
  };
  // The message would be 18 + 93 = 111 characters long; it is cut to the 80 columns of one row.
  const std::string longName = "C:\\" + std::string(90, 'A');
  const Case cases[] = {
      {"Missing", "", [] { ShowTitlePicture("NONE.PCX"); }, "Can't open file - NONE.PCX"},
      {"LongName", "", [longName] { ShowTitlePicture(longName); },
       ("Can't open file - " + longName).substr(0, 80)},
      {"ShortHeader", std::string(127, '\x0A'), [] { ShowTitlePicture("PIC.PCX"); },
       "Error reading file - PIC.PCX"},
      {"NotPcx", with([](auto& f) { f.manufacturer = 11; }), [] { ShowTitlePicture("PIC.PCX"); },
       "This is not a valid PCX image file."},
      {"NotEncoded", with([](auto& f) { f.encoding = 0; }), [] { ShowTitlePicture("PIC.PCX"); },
       "This is not a valid PCX image file."},
      {"FourBitOnePlane", with([](auto& f) { f.bitsPerPixel = 4; }),
       [] { ShowTitlePicture("PIC.PCX"); },
       "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image"},
      {"TrueColour", with([](auto& f) { f.planes = 3; }), [] { ShowTitlePicture("PIC.PCX"); },
       "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image"},
      {"LineTooLong", with([](auto& f) {
         // The limit applies to all planes together: 4 * 985 = 3940 bytes, just above the 3938
         // that the widest accepted line has, although 985 alone would pass.
         f.planes = 4;
         f.bitsPerPixel = 1;
         f.bytesPerLine = 985;
       }),
       [] { ShowTitlePicture("PIC.PCX"); }, "PCX scan line is too long - PIC.PCX"},
      {"Close", "",
       [] {
         // The message takes its file name from this shared state, which has to be filled by hand
         // because the viewer is not run here.
         TitlePicture.FileName = "PIC.PCX";
         CheckFileIo(PictureFileOp::Close, 101);
       },
       "Error closing file - PIC.PCX - disk may be full"},
      {"Read", "",
       [] {
         TitlePicture.FileName = "PIC.PCX";
         CheckFileIo(PictureFileOp::Read, 100);
       },
       "Error reading file - PIC.PCX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    if (!c.bytes.empty()) dir_.Write("PIC.PCX", c.bytes);
    test::Type({test::Enter});
    // Here 0 is a real exit code: the program ended, while -1 would mean that the call had
    // returned.
    ASSERT_EQ(test::Run(c.body), 0);
    // The message is readable only in text mode, so mode 3 has to be set by the time the program
    // ends.
    EXPECT_EQ(dos::BiosGetVideoMode(), 3);
    EXPECT_EQ(test::Row(1), "ERROR" + std::string(75, ' '));
    EXPECT_EQ(test::Row(2), c.message + std::string(80 - c.message.size(), ' '));
    EXPECT_EQ(test::Row(3).find_first_not_of(' '), std::string::npos);
    // The directory lasts for the whole test, so a file left behind would still be there in the
    // cases that write none.
    std::remove((dir_.Path() / "PIC.PCX").c_str());
  }
}

TEST_F(TitlePictureTest, CheckFileIoIsSilentOnSuccess) {
  // A result of 0 has to let the caller go on for each kind of operation, so the run returns -1
  // and no exit code.
  for (auto kind : {PictureFileOp::Open, PictureFileOp::Close, PictureFileOp::Read}) {
    EXPECT_EQ(test::Run([kind] { CheckFileIo(kind, 0); }), -1);
  }
}

}  // namespace
