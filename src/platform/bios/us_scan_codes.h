#pragma once
// Scan codes of the US keyboard layout.

#include <cstdint>

namespace dos {

// The scan code of the key that types this ASCII character (1..127), or 0.
// Control characters give the key they are typed with (Ctrl+A: 30, Enter: 28).
std::uint8_t ScanCodeOfAscii(std::uint8_t ch);
// The Alt+key scan code of a letter or digit (Alt+X: 45, Alt+1: 120), or 0.
std::uint8_t AltScanCodeOf(std::uint8_t ch);

}  // namespace dos
