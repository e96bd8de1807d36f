#include "ui/upper_case.h"

#include <array>
#include <utility>

namespace {

// The code page 437 letters with a capital of their own.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> AccentedCapitals{{
    {0x84, 0x8E},  // a umlaut
    {0x81, 0x9A},  // u umlaut
    {0x94, 0x99},  // o umlaut
    {0x86, 0x8F},  // a ring
    {0x91, 0x92},  // ae
    {0x82, 0x90},  // e acute
    {0xA4, 0xA5},  // n tilde
    {0x87, 0x80},  // c cedilla
}};

}  // namespace

char UpperCaseChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 'a' + 'A');
  for (const auto& [small, capital] : AccentedCapitals) {
    if (u == small) return static_cast<char>(capital);
  }
  return c;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCaseChar(c);
  return out;
}
