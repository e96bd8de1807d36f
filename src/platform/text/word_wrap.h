#pragma once
// Text broken into rows at blanks, so that a message longer than a row of
// the screen never splits a word.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Rows of at most `width` bytes, broken at single blanks and at the text's
// own line ends (LF or CR LF); a word longer than a row has a row of its own.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

}  // namespace dos
