#pragma once
// Brings an ECMA-48 terminal from what it last showed to the current 80 x 25
// screen, sending only what changed. Pure: frames in, bytes out.

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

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
  // The last row showing anything (a character or a coloured background), 0 if none.
  [[nodiscard]] int LastUsedRow() const;
};

// The SGR sequence that sets a PC attribute (16 colours, blink).
std::string SgrOfAttribute(std::uint8_t attr);

class TerminalRenderer {
 public:
  // The bytes that show `frame`; the first call, and the first after
  // Invalidate, clears the terminal and draws everything.
  std::string Render(const ScreenFrame& frame);
  // The terminal's content is unknown (start, resize, after a child program).
  void Invalidate() { valid_ = false; }
  [[nodiscard]] bool NeedsFullDraw() const { return !valid_; }
  // The bytes that hand the terminal back: colours, cursor visibility and
  // style reset, the cursor on the line below the last row in use.
  static std::string Leave(int lastUsedRow);

 private:
  void MoveTo(std::string& out, int column, int row);

  bool valid_ = false;
  ScreenFrame shown_;
  int termColumn_ = 0;  // 0: unknown
  int termRow_ = 0;
  int sgrAttr_ = -1;  // -1: unknown
  int cursorStyle_ = -1;
  int cursorVisible_ = -1;
};

}  // namespace dos
