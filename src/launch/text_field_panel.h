#pragma once
// The framed panel behind the one-line text fields (IPX port, number to dial,
// the install questions). Leaves the cursor where the prompt begins, in the
// prompt's colour.

#include <cstdint>

// In the colour scheme's panel, frame and line colours.
void DrawTextFieldPanel();
void DrawTextFieldPanel(std::uint8_t panel, std::uint8_t frame, std::uint8_t prompt);
