#pragma once
// The title picture's own error report: a short message on a text screen and
// exit code 0, so the driver batch file goes on.

#include <string_view>

// Mode 3, "ERROR", the first 80 characters of the message, exit code 0.
[[noreturn]] void FatalError(std::string_view message);
