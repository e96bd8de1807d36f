#pragma once
// Loads a version-5 PCX file's colours into the adapter for its mode.

#include <array>
#include <cstdint>

#include "setup/pcx_header.h"

// 256 x red, green, blue (0..255), read from the end of an 8-bit file.
using PcxPaletteTable = std::array<std::uint8_t, 768>;

// An 8-bit colour as an EGA palette-register value (bits 5..0: secondary
// red, green, blue, then red, green, blue), each component cut to 2 bits.
std::uint8_t EgaPaletteValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// 13h: the table into colour registers 0..255; 12h: palette registers 0..15
// to themselves and the header's colours into colour registers 0..15; 10h,
// 06h and 04h: the header's colours as EGA values in the palette registers.
void LoadPicturePalette(const PcxHeader& header, std::uint8_t biosMode,
                        const PcxPaletteTable& table);
