#pragma once
// What the title picture keeps while it is shown: the file's name for the
// error messages, and the line buffer its caller reserves around the call.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text/pstring.h"

// One decoded scan line of all planes, with room for a run that reaches past
// its end (at most 62 bytes).
inline constexpr std::size_t LineBufferSize = 4001;

struct TitlePictureRecord {
  PString<80> FileName;
  std::vector<std::uint8_t> LineBuffer;  // LineBufferSize bytes while reserved, else empty
};

extern TitlePictureRecord TitlePicture;

void ReserveLineBuffer();
void ReleaseLineBuffer();
