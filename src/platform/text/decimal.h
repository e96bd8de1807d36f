#pragma once
// Small decimal numbers as players type them: at most five digits, nothing
// else, so that no value can overflow before its range is checked.

#include <optional>
#include <string_view>

namespace dos {

inline std::optional<int> ReadDecimal(std::string_view text, int low, int high) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < low || number > high) return std::nullopt;
  return number;
}

}  // namespace dos
