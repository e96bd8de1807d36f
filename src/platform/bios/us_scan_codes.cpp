/*
 * Finds scan codes by a character's place in the rows of a US keyboard, where neighbouring keys
 * have consecutive codes; keys outside that pattern are handled one by one.
 */
#include "platform/bios/us_scan_codes.h"

#include <array>
#include <string_view>

namespace dos {

namespace {

// Both strings list the same keys in the same order, so a position in either gives the code: 'w'
// and 'W' are at 1, hence 16 + 1 = 17.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  std::uint8_t firstScan;
};

constexpr std::array<KeyRow, 4> UsKeyRows{{
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"zxcvbnm,./", "ZXCVBNM<>?", 44},
}};

constexpr std::uint8_t ScanOfLetterKey(std::uint8_t lower) {
  for (const KeyRow& row : UsKeyRows) {
    const auto at = row.plain.find(static_cast<char>(lower));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
  }
  return 0;
}

}  // namespace

std::uint8_t ScanCodeOfAscii(std::uint8_t ch) {
  switch (ch) {
    case 8:
    case 127:
      return 14;  // Backspace
    case 9:
      return 15;  // Tab
    case 10:
    case 13:
      return 28;  // Enter
    case 27:
      return 1;  // Esc
    case ' ':
      return 57;
    case '\\':
    case '|':
      return 43;
    default:
      break;
  }
  // Comes after the switch, which has already taken 8, 9, 10 and 13 for keys of their own; the
  // other codes map to their Ctrl letter.
  if (ch >= 1 && ch <= 26) return ScanOfLetterKey(static_cast<std::uint8_t>('a' + ch - 1));
  for (const KeyRow& row : UsKeyRows) {
    auto at = row.plain.find(static_cast<char>(ch));
    if (at == std::string_view::npos) at = row.shifted.find(static_cast<char>(ch));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
  }
  return 0;
}

std::uint8_t AltScanCodeOf(std::uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 'a');
  if (ch >= 'a' && ch <= 'z') return ScanOfLetterKey(ch);
  // The digits run on from 120, so '9' gives 128 and '0' follows at 129.
  if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(120 + ch - '1');
  if (ch == '0') return 129;
  if (ch == '-') return 130;
  if (ch == '=') return 131;
  return 0;
}

}  // namespace dos
