#pragma once
// Batch files for the command interpreter's tests, and what they showed.

#include <initializer_list>
#include <string>

#include "support/harness.h"

namespace interpreter_test {

// The lines, each ended as DOS ends them.
inline std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Finds a row of the screen that starts with the text.
inline bool ScreenHas(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (test::Row(row).rfind(text, 0) == 0) return true;
  }
  return false;
}

}  // namespace interpreter_test
