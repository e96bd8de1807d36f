#pragma once
// Running other programs.

#include <string_view>

namespace dos {

// Runs a program found at a DOS path with an argument text and waits for it.
// Returns its exit code (0..255), or a negative DOS error number when it could
// not be started. The terminal is handed to the child for the duration.
int RunProgram(std::string_view dosPath, std::string_view arguments);

}  // namespace dos
