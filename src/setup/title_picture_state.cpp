/*
 * Holds the one picture record and allocates its line buffer, filled with zeros.
 */
#include "setup/title_picture_state.h"

TitlePictureRecord TitlePicture;

void ReserveLineBuffer() { TitlePicture.LineBuffer.assign(LineBufferSize, 0); }

void ReleaseLineBuffer() {
  // Clearing alone would keep the memory allocated.
  TitlePicture.LineBuffer.clear();
  TitlePicture.LineBuffer.shrink_to_fit();
}
