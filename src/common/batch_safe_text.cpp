/*
 * Drops unsafe characters in one shared step, CommandSafeText, after which the other two functions
 * double each '%' or remove blanks.
 */
#include "common/batch_safe_text.h"

namespace {

bool IsCommandSafe(unsigned char c) {
  if (c < 32 || c == 127) return false;
  return c != '<' && c != '>' && c != '|';
}

}  // namespace

std::string CommandSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Without the cast, codes from 128 up could be negative and be dropped as control characters.
    if (IsCommandSafe(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

std::string BatchSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : CommandSafeText(text)) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string OneArgumentText(std::string_view text) {
  std::string out = CommandSafeText(text);
  std::erase(out, ' ');
  return out;
}
