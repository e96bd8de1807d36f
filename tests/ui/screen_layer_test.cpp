/*
 * Checks the drawing and input helpers under the menu and the editor: frames, centred text, the
 * banner, key codes and the cursor shape. The drawing tests place the cursor or pass coordinates
 * and then read back single cells and attributes. The cursor tests depend on order, since
 * InitScreenLayer saves the shape it finds and hooks the program's end; video mode, shape and any
 * earlier end handler must be set before it.
 */
#include "ui/screen_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/bios/screen.h"
#include "platform/bios/video.h"
#include "platform/dos/program.h"
#include "support/harness.h"
#include "ui/color_scheme.h"
#include "ui/menu_request.h"

namespace {

class ScreenLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
};

std::uint8_t Ch(int column, int row) { return dos::ScreenCell(column, row).ch; }

TEST_F(ScreenLayerTest, SingleFrameCoversBorderOnly) {
  // A character inside the frame, to show that drawing the border does not clear the interior.
  dos::SetScreenCell(20, 12, {'x', 0x07});
  dos::SetTextAttr(0x0F);
  // Width and height are distances between the corners, not cell counts: 15 + 50 = 65 is the right
  // column and 10 + 4 = 14 the bottom row, which leaves 49 cells between two corners.
  DrawFrame(15, 10, 50, 4, 15);
  EXPECT_EQ(Ch(15, 10), 0xDA);
  EXPECT_EQ(Ch(65, 10), 0xBF);
  EXPECT_EQ(Ch(65, 14), 0xD9);
  EXPECT_EQ(Ch(15, 14), 0xC0);
  EXPECT_EQ(test::Text(16, 10, 49), std::string(49, '\xC4'));
  EXPECT_EQ(test::Text(16, 14, 49), std::string(49, '\xC4'));
  EXPECT_EQ(Ch(14, 10), ' ');
  EXPECT_EQ(Ch(66, 10), ' ');
  for (int row = 11; row <= 13; ++row) {
    EXPECT_EQ(Ch(15, row), 0xB3) << row;
    EXPECT_EQ(Ch(65, row), 0xB3) << row;
    EXPECT_EQ(test::Text(16, row, 49).find_first_not_of(row == 12 ? " x" : " "), std::string::npos);
  }
  EXPECT_EQ(Ch(20, 12), 'x');
  EXPECT_EQ(test::Attr(15, 10), 0x0F);
  EXPECT_EQ(test::Attr(40, 14), 0x0F);
}

TEST_F(ScreenLayerTest, FrameStyles) {
  struct Case {
    std::uint8_t style;
    std::uint8_t horizontal, vertical, topLeft, topRight, bottomRight, bottomLeft;
  };
  // Style 1 draws double lines; the other values tried all draw single ones.
  const Case cases[] = {
      {1, 0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8},
      {0, 0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},
      {2, 0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},
      {15, 0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},
  };
  for (const Case& c : cases) {
    DrawFrame(2, 2, 3, 2, c.style);
    EXPECT_EQ(Ch(3, 2), c.horizontal) << int(c.style);
    EXPECT_EQ(Ch(4, 4), c.horizontal) << int(c.style);
    EXPECT_EQ(Ch(2, 3), c.vertical) << int(c.style);
    EXPECT_EQ(Ch(5, 3), c.vertical) << int(c.style);
    EXPECT_EQ(Ch(2, 2), c.topLeft) << int(c.style);
    EXPECT_EQ(Ch(5, 2), c.topRight) << int(c.style);
    EXPECT_EQ(Ch(5, 4), c.bottomRight) << int(c.style);
    EXPECT_EQ(Ch(2, 4), c.bottomLeft) << int(c.style);
  }
}

// At distance 1 the corners touch, so the edge loops have nothing to draw and must not run even
// once.
TEST_F(ScreenLayerTest, NarrowFramesHaveNoEdgesBetweenCorners) {
  DrawFrame(10, 5, 1, 1, 15);
  EXPECT_EQ(test::Text(10, 5, 2), "\xDA\xBF");
  EXPECT_EQ(test::Text(10, 6, 2), "\xC0\xD9");
  EXPECT_EQ(Ch(10, 7), ' ');
  EXPECT_EQ(Ch(12, 5), ' ');
}

TEST_F(ScreenLayerTest, WriteCentredColumn) {
  struct Case {
    int length;
    int start;  // column the text starts at when the cursor stood at column 2
  };
  // The start column is (79 - length) / 2 rounded down: 10 and 11 characters both start at 34.
  // From 78 characters on this gives 0, which is no column, so the text starts where the cursor
  // stood, at 2.
  const Case cases[] = {{0, 39}, {1, 39}, {10, 34}, {11, 34}, {77, 1}, {78, 2}, {79, 2}};
  for (const Case& c : cases) {
    test::ResetAll();
    const std::string text(static_cast<std::size_t>(c.length), 'T');
    dos::GotoXY(2, 7);
    WriteCentred(text);
    if (c.length == 0) {
      EXPECT_EQ(dos::CursorColumn(), c.start);
    }
    if (c.length > 0) {
      EXPECT_EQ(Ch(c.start, 7), 'T') << c.length;
      if (c.start > 1) {
        EXPECT_EQ(Ch(c.start - 1, 7), ' ') << c.length;
      }
    }
  }
}

TEST_F(ScreenLayerTest, WriteCentredCountsTheWindowWidth) {
  dos::Window(11, 3, 50, 20);  // 40 columns: (40 - 1 - 4) div 2 = 17
  dos::GotoXY(1, 2);
  WriteCentred("ABCD");
  dos::Window(1, 1, 80, 25);
  // Column 17 and row 2 count within the window, which starts at column 11 and row 3: 11 + 16 = 27
  // and 3 + 1 = 4 on the full screen.
  EXPECT_EQ(test::Text(27, 4, 4), "ABCD");
}

TEST_F(ScreenLayerTest, BannerClearsAndCentresTitle) {
  ColorScheme.Slot[1] = 0x1E;
  ColorScheme.Slot[8] = 0x4C;
  for (int i = 1; i <= 12; ++i) MenuRequest.MenuItems[i] = "item";
  dos::SetScreenCell(70, 20, {'x', 0x07});
  DrawBanner();
  // The title has 13 characters, and (79 - 13) / 2 = 33, so it fills columns 33 to 45.
  EXPECT_EQ(test::Text(33, 2, 13), "Quarvel v17.0");
  EXPECT_EQ(test::Text(32, 2, 1), " ");
  EXPECT_EQ(test::Attr(33, 2), 0x4C);
  EXPECT_EQ(test::Attr(45, 2), 0x4C);
  EXPECT_EQ(test::Attr(1, 1), 0x1E);
  EXPECT_EQ(test::Attr(70, 20), 0x1E);
  EXPECT_EQ(Ch(70, 20), ' ');
  EXPECT_EQ(dos::TextAttr(), 0x4C);
  // The banner also empties menu items 1 to 10, so a caller must fill in its items after drawing
  // it. Items from 11 on keep their text.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(MenuRequest.MenuItems[i].Empty()) << i;
  EXPECT_EQ(MenuRequest.MenuItems[11].Str(), "item");
  EXPECT_EQ(MenuRequest.MenuItems[12].Str(), "item");
}

TEST_F(ScreenLayerTest, KeyCodes) {
  struct Case {
    const char* name;
    test::Key key;
    KeyCode code;
  };
  // A key without a character gives 256 plus its scan code: Down is 256 + 80 = 336. Backspace,
  // Tab, Enter, Ctrl+Enter and Esc give 256 plus their character, which keeps them apart from the
  // Ctrl+letter keys that send the same character: Enter is 269 and Ctrl+M is 13.
  const Case cases[] = {
      {"Backspace", test::Backspace, 264},
      {"Ctrl+H", {8, 35}, 8},
      {"Tab", test::Tab, 265},
      {"Ctrl+I", {9, 23}, 9},
      {"Ctrl+Enter", test::CtrlEnter, 266},
      {"Ctrl+J", {10, 36}, 10},
      {"Enter", test::Enter, 269},
      {"Ctrl+M", {13, 50}, 13},
      {"Esc", test::Esc, 283},
      {"Ctrl+[", {27, 26}, 27},
      {"Ctrl+2", {0, 3}, 0},
      {"Down", test::Down, 336},
      {"Up", test::Up, 328},
      {"F1", test::F1, 315},
      {"Alt+X", test::AltX, 301},
      {"a", {'a', 30}, 'a'},
      {"0x84", {0x84, 0}, 0x84},
      {"0xFF", {0xFF, 0}, 0xFF},
  };
  // All keys are queued before the first is read, so a call that took more or less than one key
  // would shift the codes that follow.
  for (const Case& c : cases) test::Type({c.key});
  for (const Case& c : cases) EXPECT_EQ(ReadKeyCode(), c.code) << c.name;
}

TEST_F(ScreenLayerTest, CursorShapes) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t kind;
    std::uint16_t shape;
  };
  const Case cases[] = {
      {3, CursorNormal, 0x0607},  {3, CursorBlock, 0x0007},   {3, CursorHidden, 0x2000},
      {7, CursorNormal, 0x0C0D},  {7, CursorBlock, 0x000D},   {7, CursorHidden, 0x2000},
      {3, CursorRestore, 0x0102}, {7, CursorRestore, 0x0102},
  };
  for (const Case& c : cases) {
    test::ResetAll();
    dos::BiosSetVideoMode(c.mode);
    dos::BiosSetCursorShape(0x0102);
    InitScreenLayer();
    // Changed after the layer saved 0x0102, so CursorRestore must bring back the saved shape and
    // not the latest one.
    dos::BiosSetCursorShape(0x0304);
    SetCursor(c.kind);
    EXPECT_EQ(dos::BiosGetCursorShape(), c.shape) << int(c.mode) << " " << int(c.kind);
  }
  SetCursor(4);  // no such kind
  EXPECT_EQ(dos::BiosGetCursorShape(), 0x0102);
}

TEST_F(ScreenLayerTest, MonochromeReportOfColourUnderline) {
  // The high byte is the first scan line of the cursor and the low byte the last. In mode 7 a
  // reported 0x0607 is saved as 0x0C0D, the normal monochrome shape; a different shape such as
  // 0x0B0C is saved unchanged.
  const struct {
    std::uint8_t mode;
    std::uint16_t bios, saved;
  } cases[] = {{7, 0x0607, 0x0C0D}, {3, 0x0607, 0x0607}, {7, 0x0B0C, 0x0B0C}};
  for (const auto& c : cases) {
    test::ResetAll();
    dos::BiosSetVideoMode(c.mode);
    dos::BiosSetCursorShape(c.bios);
    EXPECT_EQ(IsMonochrome(), c.mode == 7);
    InitScreenLayer();
    EXPECT_EQ(ScreenLayer.SavedCursorShape, c.saved);
  }
}

bool previousHandlerRan = false;
void PreviousHandler() { previousHandlerRan = true; }

TEST_F(ScreenLayerTest, EveryEndRestoresTheStartShape) {
  const std::vector<std::function<void()>> ends = {
      [] { dos::Halt(0); },
      [] { dos::Halt(200); },
      [] { dos::FatalIoError(5, "test"); },
  };
  for (std::size_t i = 0; i < ends.size(); ++i) {
    test::ResetAll();
    previousHandlerRan = false;
    // Set before InitScreenLayer, because the layer has to call on to the handler that was there
    // before it.
    dos::SetEndHandler(PreviousHandler);
    dos::BiosSetCursorShape(0x0506);
    InitScreenLayer();
    // If the second call took the layer's own handler for the previous one, that handler would
    // call itself at the end.
    InitScreenLayer();  // twice must not loop
    const int code = test::Run([&] {
      SetCursor(CursorHidden);
      ends[i]();
    });
    // -1 would mean that the code returned normally; here each run must leave through the
    // program's end.
    EXPECT_NE(code, -1) << i;
    EXPECT_EQ(dos::BiosGetCursorShape(), 0x0506) << i;
    EXPECT_TRUE(previousHandlerRan) << i;
  }
}

}  // namespace
