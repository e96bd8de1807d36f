#pragma once
// The title picture: a PCX file shown full screen in the CGA, EGA, VGA or
// MCGA mode that fits it, until a key is pressed.

#include <string_view>

// Shows the picture (only the first 80 characters of the name are used) and
// returns after a key, leaving the picture's graphics mode set. The caller
// reserves the line buffer before (ReserveLineBuffer, title_picture_state.h)
// and afterwards sets text mode 3 and releases it. Any problem with the file
// ends the program through FatalError.
void ShowTitlePicture(std::string_view fileName);
