#pragma once
// What the terminal can do, read from its terminfo entry (its file, or
// through ncurses' tinfo where the file reader finds none) and the
// environment: cursor addressing, colours, attributes, cursor
// visibility and style, and whether glyphs go as UTF-8 or as ASCII with the
// alternate character set's line drawing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dos {

enum class ColorDepth { None, Eight, Sixteen, Palette256, Direct };

struct TerminalCaps {
  ColorDepth colors = ColorDepth::Sixteen;
  // Attributes shown as bold, underline, reverse and blink (NO_COLOR, or a
  // terminal without colours); the emulated PC then has a monochrome adapter.
  bool monochrome = false;
  // The locale's character set is UTF-8; otherwise ASCII and line drawing.
  bool utf8 = true;
  // SGR parameters may be joined into one ESC [ 0 ; a ; b m.
  bool ansiSgr = true;

  // terminfo strings without padding; parameterized ones in terminfo form.
  std::string clear = "\x1b[H\x1b[2J";
  std::string clearToEnd = "\x1b[J";
  std::string cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  std::string cursorForward = "\x1b[%p1%dC";
  std::string cursorForward1 = "\x1b[C";
  std::string sgr0 = "\x1b[0m";
  std::string bold = "\x1b[1m";
  std::string underline = "\x1b[4m";
  std::string reverse = "\x1b[7m";
  std::string blink = "\x1b[5m";
  std::string setForeground;  // empty: joined ANSI parameters (ansiSgr)
  std::string setBackground;
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
  std::string cursorStyle = "\x1b[%p1%d q";  // DECSCUSR; empty when the terminal has none
  std::string resetCursorStyle = "\x1b[0 q";
  std::string enableAcs;  // sent once before line drawing is used
  std::string enterAcs;
  std::string exitAcs;
  // The terminal's character for a line-drawing key of the VT100 set ('q'
  // for a horizontal line, ...); 0 where it has none.
  std::array<char, 128> acs{};

  // An xterm-compatible terminal with 16 colours and UTF-8: what the
  // renderer's own tests speak.
  static const TerminalCaps& Xterm();
  // From TERM's terminfo entry, LC_ALL / LC_CTYPE / LANG, NO_COLOR and
  // COLORTERM. Nothing when the terminal can not show the screen (no entry,
  // no cursor addressing); `refusal` then says why.
  static std::optional<TerminalCaps> FromTerminfo(int fd, std::string& refusal);

  // A parameterized capability with its value; empty for an empty one.
  static std::string Expand(const std::string& format, int value);
  [[nodiscard]] std::string MoveTo(int column, int row) const;  // from 1
  [[nodiscard]] std::string Forward(int count) const;           // empty when not possible
};

// The locale's character set is UTF-8 (LC_ALL, else LC_CTYPE, else LANG).
bool LocaleIsUtf8();

}  // namespace dos
