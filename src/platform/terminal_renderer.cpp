/*
 * Compares a captured frame with the one drawn before and produces escape sequences and UTF-8
 * glyphs for the cells that differ. The renderer's members mirror what the terminal is believed to
 * hold (cursor place, colours, cursor style). The returned bytes must therefore reach the terminal
 * completely and in order, or later differences start from a wrong base.
 */
#include "platform/terminal_renderer.h"

#include "platform/cp437.h"

namespace dos {

namespace {

// PC colour number (low three bits) to ANSI colour number.
constexpr std::array<int, 8> AnsiOfPcColor{0, 4, 2, 6, 1, 5, 3, 7};

// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int StyleBlock = 1;
constexpr int StyleUnderline = 3;
constexpr std::uint16_t CursorHiddenBit = 0x2000;

// The table is built on the first call and kept, so drawing a cell costs a lookup, not a
// conversion.
const std::array<std::string, 256>& Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int code = 0; code < 256; ++code) {
      table[static_cast<std::size_t>(code)] = Cp437ToUtf8(static_cast<std::uint8_t>(code));
    }
    return table;
  }();
  return glyphs;
}

// Underline for shapes in the lower half of the cell (0607h, 0C0Dh), block otherwise.
int StyleOfShape(std::uint16_t shape) {
  // The high byte is the start line, the low byte the end: 0607h gives 6 * 2 > 7, an underline,
  // and 0007h a block. The mask also drops the hidden bit.
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  return start * 2 > end ? StyleUnderline : StyleBlock;
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

ScreenFrame ScreenFrame::Capture() {
  ScreenFrame frame;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      frame.cells[static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1)] =
          ScreenCell(column, row);
    }
  }
  frame.cursorColumn = CursorColumn();
  frame.cursorRow = CursorRow();
  frame.cursorShape = BiosGetCursorShape();
  return frame;
}

int ScreenFrame::LastUsedRow() const {
  for (int row = ScreenRows; row >= 1; --row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = At(column, row);
      // Blank, 0 and FFh show no glyph, so such a cell counts only through a background (bits 4-6)
      // other than black.
      if ((cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) || (cell.attr & 0x70) != 0) {
        return row;
      }
    }
  }
  return 0;
}

std::string SgrOfAttribute(std::uint8_t attr) {
  const int fg = attr & 0x0F;
  // The leading 0 clears a blink left by the previous attribute. For 1Eh, foreground 14 gives 90 +
  // 3 and background 1 gives 40 + 4: ESC[0;93;44m.
  std::string out = "\x1b[0;";
  AppendNumber(out, (fg >= 8 ? 90 : 30) + AnsiOfPcColor[static_cast<std::size_t>(fg & 7)]);
  out += ';';
  AppendNumber(out, 40 + AnsiOfPcColor[static_cast<std::size_t>((attr >> 4) & 7)]);
  if ((attr & 0x80) != 0) out += ";5";
  out += 'm';
  return out;
}

void TerminalRenderer::MoveTo(std::string& out, int column, int row) {
  if (termRow_ == row && termColumn_ == column) return;
  // The relative form needs a known column; a step of one leaves out the count, which defaults to
  // 1.
  if (termRow_ == row && termColumn_ != 0 && column > termColumn_) {
    out += "\x1b[";
    if (column - termColumn_ > 1) AppendNumber(out, column - termColumn_);
    out += 'C';
  } else {
    out += "\x1b[";
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
    out += 'H';
  }
  termColumn_ = column;
  termRow_ = row;
}

std::string TerminalRenderer::Render(const ScreenFrame& frame) {
  std::string out;
  const bool full = !valid_;
  if (full) {
    // Colours are reset before the clear because many terminals erase with the current background.
    // The -1 values force style and visibility to be sent again.
    out += "\x1b[0m\x1b[H\x1b[2J";
    termColumn_ = 1;
    termRow_ = 1;
    sgrAttr_ = -1;
    cursorStyle_ = -1;
    cursorVisible_ = -1;
  }
  const auto& glyphs = Glyphs();
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = frame.At(column, row);
      if (!full && cell == shown_.At(column, row)) continue;
      MoveTo(out, column, row);
      if (sgrAttr_ != cell.attr) {
        out += SgrOfAttribute(cell.attr);
        sgrAttr_ = cell.attr;
      }
      out += glyphs[cell.ch];
      // After the last column the terminal's cursor waits to wrap: unknown.
      termColumn_ = column < ScreenColumns ? column + 1 : 0;
      // With both at 0, the next MoveTo sends an absolute position.
      if (termColumn_ == 0) termRow_ = 0;
    }
  }
  const bool visible = (frame.cursorShape & CursorHiddenBit) == 0;
  // A hidden cursor is not moved; the first frame that shows it again places it.
  if (visible) {
    MoveTo(out, frame.cursorColumn, frame.cursorRow);
    const int style = StyleOfShape(frame.cursorShape);
    if (style != cursorStyle_) {
      out += "\x1b[";
      AppendNumber(out, style);
      out += " q";
      cursorStyle_ = style;
    }
  }
  if (static_cast<int>(visible) != cursorVisible_) {
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
    cursorVisible_ = static_cast<int>(visible);
  }
  shown_ = frame;
  valid_ = true;
  return out;
}

std::string TerminalRenderer::Leave(int lastUsedRow) {
  std::string out = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[";
  AppendNumber(out, lastUsedRow < 1 ? 1 : lastUsedRow);
  out += ";1H";
  // A line feed, unlike a position one row lower, scrolls when the last used row is the terminal's
  // bottom line.
  if (lastUsedRow >= 1) out += "\r\n";
  return out;
}

}  // namespace dos
