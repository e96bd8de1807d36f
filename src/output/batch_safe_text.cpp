/*
 * Copies the text byte by byte, dropping what IsBatchSafe rejects.
 */
#include "output/batch_safe_text.h"

namespace {

// Unsigned, so bytes from 128 up are kept; as negative values they would fail the test against 32.
bool IsBatchSafe(unsigned char c) {
  if (c < 32 || c == 127) return false;
  return c != '<' && c != '>' && c != '|' && c != '%';
}

}  // namespace

std::string BatchSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsBatchSafe(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}
