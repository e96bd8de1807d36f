#pragma once
// The backend when standard input or output is not a terminal: keys are read
// from standard input as plain bytes, and the last screen is printed as text
// when the program ends.

#include <memory>

#include "platform/bios/backend.h"

namespace dos::detail {

std::unique_ptr<Backend> MakeStreamBackend();
// Prints the screen's non-empty rows as UTF-8 text.
void PrintScreenAsText(int fd);

}  // namespace dos::detail
