#pragma once
// Brings a terminal from what it last showed to the current 80 x 25 screen,
// sending only what changed, in the terminal's own sequences. Pure: frames
// in, bytes out.

#include <array>
#include <cstdint>
#include <string>

#include "platform/bios/screen.h"
#include "platform/terminal/terminal_caps.h"

namespace dos {

struct ScreenFrame {
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  int cursorColumn = 1;  // absolute
  int cursorRow = 1;
  std::uint16_t cursorShape = 0x0607;

  static ScreenFrame Capture();  // the emulated screen as it is now
  [[nodiscard]] const Cell& At(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)];
  }
  // The last row showing a character, 0 if none. Rows of coloured blanks
  // below it hold nothing a shell line would not cover.
  [[nodiscard]] int LastUsedRow() const;
};

// The SGR sequence that sets a PC attribute on this terminal: colours (or,
// monochrome, intensity, underline and reverse) and blink.
std::string SgrOfAttribute(std::uint8_t attr, const TerminalCaps& caps = TerminalCaps::Xterm());

// Attributes and the character set back to normal, the cursor shown.
std::string PlainSequence(const TerminalCaps& caps);

class TerminalRenderer {
 public:
  explicit TerminalRenderer(const TerminalCaps& caps = TerminalCaps::Xterm()) : caps_(caps) {}

  // The bytes that show `frame`; the first call, and the first after
  // Invalidate, clears the terminal and draws everything.
  std::string Render(const ScreenFrame& frame);
  // The terminal's content is unknown (start, resize, after a child program).
  void Invalidate() { valid_ = false; }
  [[nodiscard]] bool NeedsFullDraw() const { return !valid_; }
  // The bytes that hand the terminal back: attributes, character set, cursor
  // visibility and style reset, the cursor at the start of the row below the
  // last row in use, the rest of the screen below cleared (only coloured
  // blanks were there). Nothing above that row moves.
  [[nodiscard]] std::string Leave(int lastUsedRow) const;
  // Attributes and the character set back to normal, the cursor shown: for
  // a message of the host's own.
  [[nodiscard]] std::string Plain() const { return PlainSequence(caps_); }
  [[nodiscard]] const TerminalCaps& Caps() const { return caps_; }

 private:
  void MoveTo(std::string& out, int column, int row);
  void Glyph(std::string& out, const Cell& cell);

  TerminalCaps caps_;
  bool valid_ = false;
  ScreenFrame shown_;
  int termColumn_ = 0;  // 0: unknown
  int termRow_ = 0;
  int sgrAttr_ = -1;  // -1: unknown
  std::string sgr_;   // the sequence that set it
  int cursorStyle_ = -1;
  int cursorVisible_ = -1;
  bool lineDrawing_ = false;  // the alternate character set is in use
};

}  // namespace dos
