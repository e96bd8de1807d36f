#pragma once
// The 80 x 25 text screen as the PC's text services and the run time's screen
// unit provide it. Positions are (column, row) from 1, relative to the window.

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Writing at the cursor in the current attribute; each character advances the
// cursor, wraps at the window's right edge and scrolls the window at its
// bottom. Characters 7, 8, 10 and 13 act as bell, back space, line feed and
// carriage return, as the run time's console output does.
void Write(std::string_view text);
void Write(char c);
void WriteLn(std::string_view text = {});

void GotoXY(int column, int row);  // outside the window: ignored
int WhereX();                      // relative to the window
int WhereY();
void Window(int left, int top, int right, int bottom);  // absolute; invalid: ignored
void ClrScr();  // the window, in the current attribute; cursor to (1, 1)
void ClrEol();  // from the cursor to the window's right edge

std::uint8_t TextAttr();
void SetTextAttr(std::uint8_t attr);
// The run time's TextColor: low four bits become the foreground; the blink
// bit is set when any of the high four bits is set, cleared otherwise.
void TextColor(std::uint8_t color);
// The run time's TextBackground: bits 0..2 become the background.
void TextBackground(std::uint8_t color);

// BIOS cursor shape (interrupt 10h functions 01h and 03h): start line in the
// high byte, end line in the low byte; 0x2000 hides the cursor.
std::uint16_t BiosGetCursorShape();
void BiosSetCursorShape(std::uint16_t shape);

// Direct access to the cells, absolute positions, for tests and the renderer.
Cell ScreenCell(int column, int row);
void SetScreenCell(int column, int row, Cell cell);
std::string ScreenRowText(int row);  // the 80 characters of a row, as CP437 bytes
int CursorColumn();                  // absolute
int CursorRow();

// Brings the terminal up to date with the screen; called wherever the program waits.
void Flush();

}  // namespace dos
