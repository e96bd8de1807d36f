#pragma once
// What the terminal shows while a graphics mode is set: the rendered picture
// scaled to fit columns x rows cells with its aspect kept (4:3 on a cell
// twice as high as wide), centred on black. With UTF-8, upper half blocks
// (foreground the upper pixel, background the lower one); otherwise one
// pixel a cell as its background. Colours in the terminal's depth, grey on a
// monochrome display, shades of characters without colours. A colour code is
// sent only where it changes. Each row starts with an absolute cursor move to
// its cell row (from 1) in column 1; the text ends with the attributes reset.

#include <string>

#include "platform/bios/video.h"
#include "platform/terminal/terminal_caps.h"

namespace dos {

struct PictureStyle {
  ColorDepth colors = ColorDepth::Direct;
  bool grey = false;
  bool halfBlocks = true;
};

// The current graphics mode's picture; empty in the text modes.
std::string EncodeGraphicsForTerminal(int columns, int rows, const PictureStyle& style = {});
// Any picture, the same way.
std::string EncodePicture(const RgbImage& image, int columns, int rows, const PictureStyle& style);

}  // namespace dos
