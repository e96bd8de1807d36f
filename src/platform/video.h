#pragma once
// The video adapter: BIOS modes, palette and colour registers, the VGA ports
// the title picture programs, video memory, and a renderer to RGB.

#include <cstdint>
#include <string>

namespace dos {

// Interrupt 10h function 00h / 0Fh. Text modes 03h and 07h clear the text screen.
void BiosSetVideoMode(std::uint8_t mode);
std::uint8_t BiosGetVideoMode();
bool IsTextMode();  // mode 03h or 07h

// What the terminal shows while a graphics mode is set: the rendered picture
// scaled to columns x rows cells, as terminal output (no cursor homing).
std::string EncodeGraphicsForTerminal(int columns, int rows);

// Back to the power-on adapter (mode 03h); part of the machine reset.
void ResetVideo();

}  // namespace dos
