/*
 * Holds the drawing, keyboard and cursor helpers that the menus and editors build on, along with
 * the global ColorScheme. The drawing functions write in the current text attribute, which callers
 * set first; DrawBanner sets its own. InitScreenLayer saves the cursor shape and hooks
 * RestoreCursorAtExit into the program's end, so it has to run before SetCursor changes the shape.
 */
#include "ui/screen_layer.h"

#include "common/setting_codes.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/bios/video.h"
#include "ui/color_scheme.h"
#include "ui/menu_items.h"

ColorSchemeRecord ColorScheme;
ScreenLayerRecord ScreenLayer;

namespace {

struct FrameChars {
  char horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};
constexpr FrameChars SingleFrame{'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'};
constexpr FrameChars DoubleFrame{'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC'};

constexpr std::uint16_t MonochromeUnderline = 0x0C0D;
constexpr std::uint16_t ColourUnderline = 0x0607;
constexpr std::uint16_t HiddenShape = 0x2000;

// The screen's text services give no window size; the window's right edge is
// the last column the cursor can be moved to on its row.
int WindowWidth() {
  const int x = dos::WhereX();
  const int y = dos::WhereY();
  int width = dos::ScreenColumns;
  while (width > 1) {
    dos::GotoXY(width, y);
    // A move outside the window does not take effect. In a window 40 wide, columns 80 down to 41
    // fail and 40 is the first to hold.
    if (dos::WhereX() == width) break;
    --width;
  }
  // The probing moved the cursor; WriteCentred still needs its row, and its column for long texts.
  dos::GotoXY(x, y);
  return width;
}

void WriteRun(char c, int count) {
  for (int i = 0; i < count; ++i) dos::Write(c);
}

}  // namespace

void DrawBanner() {
  dos::SetTextAttr(ColorScheme.Slot[SlotScreen]);
  dos::ClrScr();
  dos::SetTextAttr(ColorScheme.Slot[SlotTitle]);
  dos::GotoXY(10, 2);
  WriteCentred("Quarvel v17.0");
  // The banner also empties the menu items, so a screen must set its items after this call.
  ClearMenuItems();
}

void DrawFrame(std::uint8_t x, std::uint8_t y, std::uint8_t w, std::uint8_t h, std::uint8_t style) {
  const FrameChars& f = style == 1 ? DoubleFrame : SingleFrame;
  // w and h are distances to the opposite edge, not counts of cells: x = 20 and w = 38 put the
  // right side on column 58.
  const int right = x + w;
  const int bottom = y + h;
  dos::GotoXY(x + 1, y);
  WriteRun(f.horizontal, w - 1);
  dos::GotoXY(x + 1, bottom);
  WriteRun(f.horizontal, w - 1);
  for (int row = y + 1; row < bottom; ++row) {
    dos::GotoXY(x, row);
    dos::Write(f.vertical);
  }
  for (int row = y + 1; row < bottom; ++row) {
    dos::GotoXY(right, row);
    dos::Write(f.vertical);
  }
  dos::GotoXY(x, y);
  dos::Write(f.topLeft);
  dos::GotoXY(right, y);
  dos::Write(f.topRight);
  dos::GotoXY(right, bottom);
  dos::Write(f.bottomRight);
  dos::GotoXY(x, bottom);
  dos::Write(f.bottomLeft);
}

void ClearBox(int left, int top, int right, int bottom) {
  // ClrScr clears the current window, so shrinking the window first confines it to the box.
  dos::Window(left, top, right, bottom);
  dos::ClrScr();
  dos::Window(1, 1, dos::ScreenColumns, dos::ScreenRows);
}

void WriteCentred(std::string_view text) {
  // On 80 columns a text of 27 characters starts at (80 - 1 - 27) / 2 = 26. From 78 characters on
  // the result is below 1, and the text starts where the cursor stands.
  const int column = (WindowWidth() - 1 - static_cast<int>(text.size())) / 2;
  if (column >= 1) dos::GotoXY(column, dos::WhereY());
  dos::Write(text);
}

void WriteCentredOnRow(int row, std::string_view text) {
  // Column 1 is the fallback for a line too long to centre.
  dos::GotoXY(1, row);
  WriteCentred(text);
}

void WriteGlyphs(std::string_view text) {
  for (char c : text) {
    if (c == '\a' || c == '\b' || c == '\n' || c == '\r') {
      dos::SetScreenCell(dos::CursorColumn(), dos::CursorRow(),
                         {static_cast<std::uint8_t>(c), dos::TextAttr()});
      // Storing a cell directly does not advance the cursor, so it is stepped by hand.
      dos::GotoXY(dos::WhereX() + 1, dos::WhereY());
    } else {
      dos::Write(c);
    }
  }
}

KeyCode ReadKeyCode() {
  const std::uint16_t key = dos::BiosReadKey();
  const std::uint8_t ch = key & 0xFF;
  const std::uint8_t scan = key >> 8;
  // Without a character the scan code names the key: Up has scan code 72 and gives 328. Scan code
  // 3 is Ctrl+@, which really types character 0.
  if (ch == 0) return scan == 3 ? 0 : static_cast<KeyCode>(256 + scan);
  // The keys whose character a Ctrl combination also gives are told apart by
  // their scan code.
  struct Special {
    std::uint8_t ch, scan;
    KeyCode code;
  };
  static constexpr Special specials[] = {
      {8, 14, KeyBackspace}, {9, 15, KeyTab}, {10, 28, KeyCtrlEnter},
      {13, 28, KeyEnter},    {27, 1, KeyEsc},
  };
  for (const Special& s : specials) {
    // Enter arrives as 13 with scan code 28 and becomes 269; Ctrl+M, also 13 but with another scan
    // code, falls through and stays 13.
    if (s.ch == ch && s.scan == scan) return s.code;
  }
  return ch;
}

bool IsMonochrome() { return dos::BiosGetVideoMode() == 7; }

std::uint16_t GetCursorShape() {
  const std::uint16_t shape = dos::BiosGetCursorShape();
  // A monochrome BIOS may report the colour underline; its own is lines 12-13.
  if (shape == ColourUnderline && IsMonochrome()) return MonochromeUnderline;
  return shape;
}

void SetCursorShape(std::uint16_t shape) { dos::BiosSetCursorShape(shape); }

void SetCursor(std::uint8_t kind) {
  const std::uint16_t last = IsMonochrome() ? 13 : 7;
  switch (kind) {
    case CursorNormal:
      SetCursorShape(static_cast<std::uint16_t>((last - 1) * 256 + last));
      break;
    case CursorBlock:
      SetCursorShape(last);
      break;
    case CursorHidden:
      SetCursorShape(HiddenShape);
      break;
    case CursorRestore:
      // Before InitScreenLayer has run, the saved shape is still 0.
      SetCursorShape(ScreenLayer.SavedCursorShape);
      break;
    default:
      break;
  }
}

void RestoreCursorAtExit() {
  SetCursor(CursorRestore);
  // Handlers form a chain; without this call the one installed earlier would not run.
  if (ScreenLayer.PreviousEndHandler != nullptr) ScreenLayer.PreviousEndHandler();
}

void InitScreenLayer() {
  const dos::EndHandler previous = dos::SetEndHandler(RestoreCursorAtExit);
  // A second call must not make the handler hand over to itself.
  if (previous != RestoreCursorAtExit) ScreenLayer.PreviousEndHandler = previous;
  ScreenLayer.SavedCursorShape = GetCursorShape();
}
