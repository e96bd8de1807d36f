#pragma once
// Decoded terminal keys on their way into the BIOS keyboard queue. The queue
// holds 15 keys; what a terminal sends at once (a paste, fast typing) waits
// in the decoder until the program has read enough to make room.

#include <cstddef>

#include "platform/terminal/key_decoder.h"

namespace dos {

// The decoder stops taking input from the terminal beyond this many waiting
// keys, so a flood stays in the terminal's own buffer.
inline constexpr std::size_t KeyFeedLimit = 4096;

// Moves decoded keys into the BIOS queue, in order, while it has room.
void FeedBiosQueue(KeyDecoder& decoder);

}  // namespace dos
