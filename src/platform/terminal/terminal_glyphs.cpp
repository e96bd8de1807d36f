#include "platform/terminal/terminal_glyphs.h"

namespace dos {

namespace {

// Row by row, 32 codes a line: the nearest ASCII character of each glyph.
constexpr char AsciiOfCode[] =
    " oO****o#oooodd*><|!PS_|^v><L-^v"   // 00
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 20
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 40
    "`abcdefghijklmnopqrstuvwxyz{|}~^"   // 60
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 80
    "aiounNao?--24!<>###|++++++|+++++"   // A0
    "++++-++++++++-+++++++++++++#####"   // C0
    "aBGpSsutFOOd8fen=+><()/~o..vn2# "   // E0
    ;

// The VT100 line-drawing key of a glyph that the set has ('q' a horizontal
// line, 'l' an upper left corner, 'a' a checkerboard...); blank for none.
// Double lines become single ones.
constexpr char LineDrawingOfCode[] =
    "    `  ~        +,      -.+,  -."  // 00
    "                                "  // 20
    "                                "  // 40
    "                                "  // 60
    "                            }   "  // 80
    "                aaaxuuukkuxkjjjk"  // A0
    "mvwtqnttmlvwtqnvvwwmmllnnjl00000"  // C0
    "   {             gzy    f~~   0 "  // E0
    ;

static_assert(sizeof AsciiOfCode == 257 && sizeof LineDrawingOfCode == 257);

}  // namespace

AsciiGlyph AsciiGlyphOf(std::uint8_t code) {
  const char key = LineDrawingOfCode[code];
  return {AsciiOfCode[code], key == ' ' ? '\0' : key};
}

}  // namespace dos
