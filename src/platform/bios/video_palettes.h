#pragma once
// The VGA BIOS's power-on palettes: the palette registers (with the border)
// and the DAC (6 bits a component) a mode set loads for each mode.

#include <array>
#include <cstdint>

namespace dos {

// The CGA graphics modes 04h and 06h.
inline bool IsCgaMode(std::uint8_t mode) { return mode == 0x04 || mode == 0x06; }

std::array<std::uint8_t, 17> DefaultPaletteRegisters(std::uint8_t mode);
std::array<std::uint8_t, 256 * 3> DefaultDac(std::uint8_t mode);

}  // namespace dos
