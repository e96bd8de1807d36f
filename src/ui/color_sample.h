#pragma once
// The sample question screen on which the colour screens show a scheme.

#include <cstdint>
#include <string_view>

// The flashed form of an attribute: same foreground on cyan, no blink.
std::uint8_t FlashedAttribute(std::uint8_t attr);

// Draws the whole sample screen with help text `help`; slot `flashed`
// (1..9, 0 for none) is drawn in its flashed form.
void DrawColorSample(std::string_view help, std::uint8_t flashed);

// The bottom line of a colour screen: `text` in light grey on black, then
// each key letter again in yellow at its column.
struct KeyLetter {
  char letter;
  int column;
};
void DrawKeyLine(std::string_view text, std::initializer_list<KeyLetter> letters);
