/*
 * Upper-cases text byte by byte, so its length stays the same.
 */
#include "ui/upper_case.h"

#include <cstdint>

#include "platform/text/cp437.h"

char UpperCaseChar(char c) {
  // The unsigned cast keeps characters from 128 up from turning negative where char is signed.
  return static_cast<char>(dos::Cp437UpperCase(static_cast<std::uint8_t>(c)));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCaseChar(c);
  return out;
}
