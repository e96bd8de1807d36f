#pragma once
// Puts one decoded PCX scan line on screen row y, one block copy per plane,
// starting at the left edge. Rows below the mode's last screen row are not
// drawn.

#include <cstdint>
#include <span>

#include "setup/pcx_header.h"

// Modes 06h and 04h: CGA's interleaved banks at B800h.
void WriteCgaLine(const PcxHeader& header, int y, std::span<std::uint8_t> line);
// Modes 10h and 12h: each plane through the sequencer's map mask at A000h.
void WritePlanarLine(const PcxHeader& header, int y, int screenRows, std::span<std::uint8_t> line);
// Mode 13h: one byte a pixel at A000h.
void WriteMcgaLine(const PcxHeader& header, int y, std::span<std::uint8_t> line);

void WritePictureLine(const PcxHeader& header, const PictureMode& mode, int y,
                      std::span<std::uint8_t> line);
