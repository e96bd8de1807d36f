#pragma once
// Code page 437: the glyph of every byte as a Unicode code point, and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Codes 1-31 and 127 are their screen glyphs (smileys, arrows, house); 0 is blank.
char32_t Cp437ToUnicode(std::uint8_t code);
// UTF-8 of the glyph.
std::string Cp437ToUtf8(std::uint8_t code);
// The CP437 byte showing this code point, if any (printable ASCII as itself).
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Texts crossing the host boundary. UTF-8 to CP437: ASCII as it is, every
// other character by its glyph, and `missing` for a character CP437 lacks
// (or a byte that is not UTF-8). CP437 to UTF-8: ASCII, control codes
// included, as it is; every other byte as the UTF-8 of its glyph.
std::string Utf8ToCp437Text(std::string_view utf8, char missing);
std::string Cp437TextToUtf8(std::string_view cp437);

// The capital of a letter: a-z and the eight CP437 letters with a capital of
// their own (a umlaut, u umlaut, o umlaut, a ring, ae, e acute, n tilde,
// c cedilla); every other code as it is. DOS names and typed text both use it.
std::uint8_t Cp437UpperCase(std::uint8_t code);

}  // namespace dos
