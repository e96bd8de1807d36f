/*
 * Checks the text screen by writing through the dos calls and reading cells, attributes and cursor
 * back. The window, cursor position, current attribute and cursor shape are state shared by the
 * whole program, so the fixture resets it before each test and the steps within a test build on
 * one another. GotoXY, WhereX and WhereY count from the window's corner, while Window,
 * CursorColumn, CursorRow and the test helpers count from the screen's, all starting at 1.
 */
#include "platform/bios/screen.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
};

TEST_F(ScreenTest, WritingWrapsAtTheWindowEdgeAndScrollsAtItsBottom) {
  dos::Window(11, 5, 15, 6);  // five columns, two rows
  dos::SetTextAttr(0x1E);
  dos::Write("ABCDEFGH");
  EXPECT_EQ(test::Text(11, 5, 5), "ABCDE");
  EXPECT_EQ(test::Text(11, 6, 5), "FGH  ");
  // These fill columns 14 and 15 of row 6, the last two free cells of the window.
  dos::Write("IJ");
  // The last character filled the bottom row: the window scrolled at once.
  EXPECT_EQ(test::Text(11, 5, 5), "FGHIJ");
  EXPECT_EQ(test::Text(11, 6, 5), "     ");
  EXPECT_EQ(dos::CursorColumn(), 11);
  EXPECT_EQ(dos::CursorRow(), 6);
  dos::Write("K");
  EXPECT_EQ(test::Text(11, 6, 5), "K    ");
  EXPECT_EQ(test::Attr(12, 6), 0x1E);  // the new row is blank in the current attribute
  // Outside the window nothing moved.
  EXPECT_EQ(test::Text(10, 5, 1), " ");
  EXPECT_EQ(test::Text(16, 6, 1), " ");
}

TEST_F(ScreenTest, ControlCharactersMoveTheCursor) {
  dos::GotoXY(5, 3);
  // The backspace only moves back, so c replaces b at column 6. The carriage return puts X in
  // column 1, and the line feed keeps the column, so Y lands in column 2 of row 4.
  dos::Write("ab\bc\rX\nY");
  EXPECT_EQ(test::Text(1, 3, 6), "X   ac");
  EXPECT_EQ(test::Text(1, 4, 3), " Y ");
  dos::WriteLn();
  EXPECT_EQ(dos::WhereX(), 1);
  EXPECT_EQ(dos::WhereY(), 5);
}

TEST_F(ScreenTest, ClearingTheWindowUsesTheCurrentAttributeAndHomesTheCursor) {
  // Fills rows 1 to 3, so that cells beside the window show whether the clearing went too far.
  dos::Write(std::string(80 * 3, '#'));
  dos::Window(3, 2, 6, 3);
  dos::SetTextAttr(0x4F);
  dos::ClrScr();
  EXPECT_EQ(test::Row(2).substr(0, 8), "##    ##");
  EXPECT_EQ(test::Row(3).substr(0, 8), "##    ##");
  EXPECT_EQ(test::Attr(3, 2), 0x4F);
  EXPECT_EQ(test::Attr(2, 2), 0x07);
  EXPECT_EQ(dos::CursorColumn(), 3);
  EXPECT_EQ(dos::CursorRow(), 2);
  dos::Window(1, 1, 80, 25);
  dos::GotoXY(78, 1);
  dos::SetTextAttr(0x20);
  dos::ClrEol();
  // Index 75 is column 76: two old characters remain, then columns 78 to 80 are blank.
  EXPECT_EQ(test::Row(1).substr(75), "##   ");
  EXPECT_EQ(test::Attr(80, 1), 0x20);
  EXPECT_EQ(dos::WhereX(), 78);
}

TEST_F(ScreenTest, CursorMovesOutsideTheWindowAreIgnored) {
  dos::Window(10, 10, 20, 12);
  dos::GotoXY(3, 2);
  struct Case {
    int column, row;
  };
  // The window is 11 columns by 3 rows, so 12 and 4 are the first values past its edges.
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{12, 1}, Case{1, 4}, Case{-5, -5}, Case{100, 100}}) {
    dos::GotoXY(c.column, c.row);
    EXPECT_EQ(dos::WhereX(), 3) << c.column << "," << c.row;
    EXPECT_EQ(dos::WhereY(), 2) << c.column << "," << c.row;
  }
  dos::GotoXY(11, 3);
  EXPECT_EQ(dos::CursorColumn(), 20);
  EXPECT_EQ(dos::CursorRow(), 12);
  // An invalid window leaves the window and cursor as they were.
  dos::Window(5, 5, 4, 6);
  dos::Window(0, 1, 80, 25);
  dos::Window(1, 1, 81, 25);
  EXPECT_EQ(dos::CursorColumn(), 20);
  // Column 1 still maps to screen column 10, which shows that the refused windows did not replace
  // the old one.
  dos::GotoXY(1, 1);
  EXPECT_EQ(dos::CursorColumn(), 10);
}

TEST_F(ScreenTest, TextColorSetsForegroundAndBlinkAndKeepsBackground) {
  struct Case {
    std::uint8_t before, color, after;
  };
  // The low four bits of the colour replace the foreground, and any higher bit sets bit 7. For
  // 0x17 and 0x1E that is background 0x10, foreground 0x0E and blink 0x80: 0x9E.
  const Case cases[] = {
      {0x17, 0x0E, 0x1E},                      // background kept
      {0x17, 0x1E, 0x9E},                      // a high bit means blink
      {0x17, 0x80, 0x90}, {0x97, 0x0F, 0x1F},  // no high bits: blink cleared
      {0xF0, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    dos::SetTextAttr(c.before);
    dos::TextColor(c.color);
    EXPECT_EQ(dos::TextAttr(), c.after) << int(c.before) << " " << int(c.color);
  }
}

TEST_F(ScreenTest, TextBackgroundSetsBitsFourToSixOnly) {
  struct Case {
    std::uint8_t before, color, after;
  };
  // The colour's low three bits move up by four: 0x8E keeps 0x8E without its background and gains
  // 0x40, giving 0xCE.
  const Case cases[] = {
      {0x07, 0x01, 0x17},
      {0x8E, 0x04, 0xCE},  // blink and foreground kept
      {0x7F, 0x09, 0x1F},  // only three bits of the colour count
      {0x3A, 0x00, 0x0A},
  };
  for (const Case& c : cases) {
    dos::SetTextAttr(c.before);
    dos::TextBackground(c.color);
    EXPECT_EQ(dos::TextAttr(), c.after) << int(c.before) << " " << int(c.color);
  }
}

TEST_F(ScreenTest, CursorShapeStartsAsUnderline) {
  EXPECT_EQ(dos::BiosGetCursorShape(), 0x0607);
  dos::BiosSetCursorShape(0x2000);
  EXPECT_EQ(dos::BiosGetCursorShape(), 0x2000);
  test::ResetAll();
  EXPECT_EQ(dos::BiosGetCursorShape(), 0x0607);
}

TEST_F(ScreenTest, CellAccessOutsideTheScreenIsHarmless) {
  dos::SetScreenCell(0, 1, {'X', 0x70});
  // One past the last column, in a row that exists: the column has to be checked by itself.
  dos::SetScreenCell(81, 25, {'X', 0x70});
  EXPECT_EQ(dos::ScreenCell(0, 0), dos::Cell{});
  EXPECT_EQ(dos::ScreenRowText(26), "");
  dos::SetScreenCell(80, 25, {0xDA, 0x70});
  EXPECT_EQ(dos::ScreenCell(80, 25), (dos::Cell{0xDA, 0x70}));
}

}  // namespace
