#pragma once
// UTF-8, the host's text: decoding, and a form of any host bytes that is
// safe to show on a terminal.

#include <string>
#include <string_view>

namespace dos {

// Decodes the character at `at` and moves past it; -1 (moving one byte) for
// a byte that does not start a well-formed, shortest-form sequence.
long DecodeUtf8(std::string_view text, std::size_t& at);

// The text with every control character (C0, DEL, C1) and every byte that is
// not well-formed UTF-8 written as a visible escape "\xNN", so that a line
// read from a file cannot move the cursor, change the title or clear the
// screen when it is shown.
std::string VisibleText(std::string_view text);

}  // namespace dos
