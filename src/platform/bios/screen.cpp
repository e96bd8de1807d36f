/*
 * Keeps the text screen as a grid of cells in memory, together with the window, the cursor and the
 * attribute that the functions here share. Written text goes through PutChar one character at a
 * time, which stores a cell or acts on a control code and hands the end of a line to LineFeed, and
 * from there to scrolling. The cursor stays inside the window: Window puts it at the top left,
 * GotoXY refuses targets outside and PutChar wraps. What changes the picture also moves the
 * generation count.
 */
#include "platform/bios/screen.h"

#include <array>

#include "platform/bios/backend.h"

namespace dos {

namespace {

struct TextScreen {
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  // Window, absolute, inclusive; cursor absolute.
  int left = 1, top = 1, right = ScreenColumns, bottom = ScreenRows;
  int cursorColumn = 1, cursorRow = 1;
  std::uint8_t attr = 0x07;
  std::uint16_t cursorShape = 0x0607;
};

TextScreen screen;
// Counts changes of what the screen shows, so an unchanged screen costs nothing to flush.
std::uint64_t generation = 0;

// Unchecked, so the position has to be on the screen: (1, 1) is index 0 and (80, 25) is 24 * 80 +
// 79 = 1999, the last cell.
Cell& At(int column, int row) {
  return screen.cells[static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1))];
}

bool OnScreen(int column, int row) {
  return column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows;
}

void FillRow(int row, int fromColumn, int toColumn) {
  ++generation;
  for (int c = fromColumn; c <= toColumn; ++c) At(c, row) = Cell{' ', screen.attr};
}

void ScrollWindowUp() {
  // Goes from the top down, so each row is read before it is overwritten. A window of one row
  // skips the loop and is just blanked.
  for (int r = screen.top; r < screen.bottom; ++r) {
    for (int c = screen.left; c <= screen.right; ++c) At(c, r) = At(c, r + 1);
  }
  FillRow(screen.bottom, screen.left, screen.right);
}

void LineFeed() {
  ++generation;
  if (screen.cursorRow < screen.bottom) {
    ++screen.cursorRow;
  } else {
    ScrollWindowUp();
  }
}

void PutChar(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  switch (byte) {
    case 7:
      detail::CurrentBackend().Bell();
      return;
    case 8:
      ++generation;
      // Moves without erasing, and stops at the window's left edge instead of going back to the
      // row above.
      if (screen.cursorColumn > screen.left) --screen.cursorColumn;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      ++generation;
      screen.cursorColumn = screen.left;
      return;
    default:
      break;
  }
  ++generation;
  At(screen.cursorColumn, screen.cursorRow) = Cell{byte, screen.attr};
  // The wrap comes with the character that fills the last column, not with the next one, so
  // writing the window's bottom right cell scrolls at once.
  if (++screen.cursorColumn > screen.right) {
    screen.cursorColumn = screen.left;
    LineFeed();
  }
}

}  // namespace

void Write(std::string_view text) {
  for (char c : text) PutChar(c);
}
void Write(char c) { PutChar(c); }
void WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void GotoXY(int column, int row) {
  const int x = screen.left + column - 1;
  const int y = screen.top + row - 1;
  // Tests the absolute target before anything moves. With a window starting at (10, 5), GotoXY(1,
  // 1) puts the cursor at absolute (10, 5).
  if (column < 1 || row < 1 || x > screen.right || y > screen.bottom) return;
  ++generation;
  screen.cursorColumn = x;
  screen.cursorRow = y;
}

int WhereX() { return screen.cursorColumn - screen.left + 1; }
int WhereY() { return screen.cursorRow - screen.top + 1; }

void Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows || left > right ||
      top > bottom) {
    return;
  }
  screen.left = left;
  screen.top = top;
  screen.right = right;
  screen.bottom = bottom;
  ++generation;
  screen.cursorColumn = left;
  screen.cursorRow = top;
}

void ClrScr() {
  for (int r = screen.top; r <= screen.bottom; ++r) FillRow(r, screen.left, screen.right);
  screen.cursorColumn = screen.left;
  screen.cursorRow = screen.top;
}

void ClrEol() { FillRow(screen.cursorRow, screen.cursorColumn, screen.right); }

std::uint8_t TextAttr() { return screen.attr; }
// Leaves the generation alone: cells already stored keep the attribute they were written with.
void SetTextAttr(std::uint8_t attr) { screen.attr = attr; }

void TextColor(std::uint8_t color) {
  const std::uint8_t blink = (color & 0xF0) != 0 ? 0x80 : 0x00;
  // Keeps the background (0x70): color 0x1E on attribute 0x17 gives 0x10 | 0x0E | 0x80 = 0x9E.
  screen.attr = static_cast<std::uint8_t>((screen.attr & 0x70) | (color & 0x0F) | blink);
}

void TextBackground(std::uint8_t color) {
  screen.attr = static_cast<std::uint8_t>((screen.attr & 0x8F) | ((color & 0x07) << 4));
}

std::uint16_t BiosGetCursorShape() { return screen.cursorShape; }
void BiosSetCursorShape(std::uint16_t shape) {
  ++generation;
  screen.cursorShape = shape;
}

Cell ScreenCell(int column, int row) {
  if (!OnScreen(column, row)) return Cell{};
  return At(column, row);
}

void SetScreenCell(int column, int row, Cell cell) {
  if (!OnScreen(column, row)) return;
  ++generation;
  At(column, row) = cell;
}

std::string ScreenRowText(int row) {
  std::string text;
  if (row < 1 || row > ScreenRows) return text;
  text.reserve(ScreenColumns);
  for (int c = 1; c <= ScreenColumns; ++c) text += static_cast<char>(At(c, row).ch);
  return text;
}

int CursorColumn() { return screen.cursorColumn; }
int CursorRow() { return screen.cursorRow; }

namespace detail {
void ResetScreen() {
  screen = TextScreen{};
  // The count goes on instead of restarting, so a number remembered from before the reset can't
  // match the new screen.
  ++generation;
}
std::uint64_t ScreenGeneration() { return generation; }
}  // namespace detail

void Flush() { detail::CurrentBackend().Flush(); }

}  // namespace dos
