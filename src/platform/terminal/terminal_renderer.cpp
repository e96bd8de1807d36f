#include "platform/terminal/terminal_renderer.h"

#include <algorithm>

#include "platform/terminal/terminal_glyphs.h"
#include "platform/text/cp437.h"

namespace dos {

namespace {

// PC colour number (low three bits) to ANSI colour number.
constexpr std::array<int, 8> AnsiOfPcColor{0, 4, 2, 6, 1, 5, 3, 7};

// DECSCUSR styles: blinking block and blinking underline, as the PC's cursor blinks.
constexpr int StyleBlock = 1;
constexpr int StyleUnderline = 3;
constexpr std::uint16_t CursorHiddenBit = 0x2000;

// A character's UTF-8 bytes (at most three), held in place: a screen is
// two thousand of them.
struct Utf8Glyph {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

const std::array<Utf8Glyph, 256>& Glyphs() {
  static const std::array<Utf8Glyph, 256> glyphs = [] {
    std::array<Utf8Glyph, 256> table;
    for (int code = 0; code < 256; ++code) {
      const std::string utf8 = Cp437ToUtf8(static_cast<std::uint8_t>(code));
      Utf8Glyph& glyph = table[static_cast<std::size_t>(code)];
      glyph.size = std::min(utf8.size(), glyph.bytes.size());
      utf8.copy(glyph.bytes.data(), glyph.size);
    }
    return table;
  }();
  return glyphs;
}

// Underline for shapes in the lower half of the cell (0607h, 0C0Dh), block otherwise.
int StyleOfShape(std::uint16_t shape) {
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  return start * 2 > end ? StyleUnderline : StyleBlock;
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// How a monochrome adapter shows an attribute: black on black is not shown,
// blue on black is underlined, black on grey is reverse, bit 3 is intensity.
bool Invisible(std::uint8_t attr) { return (attr & 0x77) == 0; }
bool Underlined(std::uint8_t attr) { return (attr & 0x77) == 0x01; }
bool Reversed(std::uint8_t attr) { return (attr & 0x77) == 0x70; }

std::string MonochromeSgr(std::uint8_t attr, const TerminalCaps& caps) {
  const bool bright = (attr & 0x08) != 0 && !Invisible(attr);
  const bool blink = (attr & 0x80) != 0 && !Invisible(attr);
  if (!caps.ansiSgr) {
    std::string out = caps.sgr0;
    if (bright) out += caps.bold;
    if (Underlined(attr)) out += caps.underline;
    if (Reversed(attr)) out += caps.reverse;
    if (blink) out += caps.blink;
    return out;
  }
  std::string out = "\x1b[0";
  if (bright) out += ";1";
  if (Underlined(attr)) out += ";4";
  if (Reversed(attr)) out += ";7";
  if (blink) out += ";5";
  out += 'm';
  return out;
}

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
      if (cell.ch != ' ' && cell.ch != 0 && cell.ch != 0xFF) return row;
    }
  }
  return 0;
}

std::string SgrOfAttribute(std::uint8_t attr, const TerminalCaps& caps) {
  if (caps.monochrome) return MonochromeSgr(attr, caps);
  const int fg = attr & 0x0F;
  const bool bright = fg >= 8;
  const int fgAnsi = AnsiOfPcColor[static_cast<std::size_t>(fg & 7)];
  const int bgAnsi = AnsiOfPcColor[static_cast<std::size_t>((attr >> 4) & 7)];
  const bool blink = (attr & 0x80) != 0;
  // With eight colours, bright foregrounds are the bold ones.
  const bool eight = caps.colors == ColorDepth::Eight;
  if (!caps.ansiSgr) {
    std::string out = caps.sgr0;
    if (bright && eight) out += caps.bold;
    out += TerminalCaps::Expand(caps.setForeground, fgAnsi + (bright && !eight ? 8 : 0));
    out += TerminalCaps::Expand(caps.setBackground, bgAnsi);
    if (blink) out += caps.blink;
    return out;
  }
  std::string out = "\x1b[0;";
  if (bright && eight) out += "1;";
  AppendNumber(out, (bright && !eight ? 90 : 30) + fgAnsi);
  out += ';';
  AppendNumber(out, 40 + bgAnsi);
  if (blink) out += ";5";
  out += 'm';
  return out;
}

void TerminalRenderer::MoveTo(std::string& out, int column, int row) {
  if (termRow_ == row && termColumn_ == column) return;
  std::string forward;
  if (termRow_ == row && termColumn_ != 0 && column > termColumn_) {
    forward = caps_.Forward(column - termColumn_);
  }
  out += forward.empty() ? caps_.MoveTo(column, row) : forward;
  termColumn_ = column;
  termRow_ = row;
}

void TerminalRenderer::Glyph(std::string& out, const Cell& cell) {
  const std::uint8_t code = caps_.monochrome && Invisible(cell.attr) ? ' ' : cell.ch;
  if (caps_.utf8) {
    const Utf8Glyph& glyph = Glyphs()[code];
    out.append(glyph.bytes.data(), glyph.size);
    return;
  }
  const AsciiGlyph glyph = AsciiGlyphOf(code);
  const char drawn =
      glyph.lineDrawing != 0 ? caps_.acs[static_cast<std::size_t>(glyph.lineDrawing)] : '\0';
  const bool lineDrawing = drawn != '\0';
  if (lineDrawing != lineDrawing_) {
    out += lineDrawing ? caps_.enterAcs : caps_.exitAcs;
    lineDrawing_ = lineDrawing;
  }
  out += lineDrawing ? drawn : glyph.ascii;
}

std::string TerminalRenderer::Render(const ScreenFrame& frame) {
  std::string out;
  const bool full = !valid_;
  if (full) {
    // A whole screen in colour takes a few kilobytes.
    out.reserve(8192);
    if (lineDrawing_) out += caps_.exitAcs;
    out += caps_.sgr0;
    if (!caps_.utf8) out += caps_.enableAcs;
    out += caps_.clear;
    termColumn_ = 1;
    termRow_ = 1;
    // Whatever the terminal was left with, nothing of it is assumed.
    sgrAttr_ = -1;
    sgr_.clear();
    cursorStyle_ = -1;
    cursorVisible_ = -1;
    lineDrawing_ = false;
  }
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = frame.At(column, row);
      if (!full && cell == shown_.At(column, row)) continue;
      MoveTo(out, column, row);
      if (sgrAttr_ != cell.attr) {
        // Attributes that look the same here (colours on a monochrome
        // display) need no new sequence.
        std::string sgr = SgrOfAttribute(cell.attr, caps_);
        if (sgr != sgr_) {
          // A reset of its own may also leave the alternate character set.
          if (!caps_.ansiSgr && lineDrawing_) {
            out += caps_.exitAcs;
            lineDrawing_ = false;
          }
          out += sgr;
          sgr_ = std::move(sgr);
        }
        sgrAttr_ = cell.attr;
      }
      Glyph(out, cell);
      // After the last column the terminal's cursor waits to wrap: unknown.
      termColumn_ = column < ScreenColumns ? column + 1 : 0;
      if (termColumn_ == 0) termRow_ = 0;
    }
  }
  const bool visible = (frame.cursorShape & CursorHiddenBit) == 0;
  if (visible) {
    MoveTo(out, frame.cursorColumn, frame.cursorRow);
    const int style = StyleOfShape(frame.cursorShape);
    if (style != cursorStyle_ && !caps_.cursorStyle.empty()) {
      out += TerminalCaps::Expand(caps_.cursorStyle, style);
      cursorStyle_ = style;
    }
  }
  if (static_cast<int>(visible) != cursorVisible_) {
    out += visible ? caps_.showCursor : caps_.hideCursor;
    cursorVisible_ = static_cast<int>(visible);
  }
  shown_ = frame;
  valid_ = true;
  return out;
}

std::string PlainSequence(const TerminalCaps& caps) {
  std::string out = caps.utf8 ? std::string() : caps.exitAcs;
  out += caps.sgr0 + caps.showCursor;
  if (!caps.cursorStyle.empty()) out += caps.resetCursorStyle;
  return out;
}

std::string TerminalRenderer::Leave(int lastUsedRow) const {
  std::string out = Plain();
  const int below = lastUsedRow < 1 ? 1 : lastUsedRow + 1;
  if (below <= ScreenRows) {
    out += caps_.MoveTo(1, below) + caps_.clearToEnd;
  } else {
    // The bottom row is in use: the shell's line comes below it.
    out += caps_.MoveTo(1, lastUsedRow) + "\r\n";
  }
  return out;
}

}  // namespace dos
