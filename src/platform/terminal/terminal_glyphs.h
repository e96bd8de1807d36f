#pragma once
// CP437 glyphs on a terminal whose character set is not UTF-8: an ASCII
// stand-in for each, and the line-drawing character where the terminal's
// alternate character set has one.

#include <cstdint>

namespace dos {

struct AsciiGlyph {
  char ascii;        // always usable
  char lineDrawing;  // key in the VT100 line-drawing set, 0 for none
};

AsciiGlyph AsciiGlyphOf(std::uint8_t code);

}  // namespace dos
