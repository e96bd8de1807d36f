#pragma once
// Which game an IWAD file on the host holds (doom/iwad_game.h), reading its
// header and directory only.

#include <string>

#include "doom/iwad_game.h"

namespace dos::host {

// Any bytes are safe to read. A file that is no IWAD, or that names no
// level, is None.
IwadGame IwadGameOf(const std::string& hostPath);
IwadLumps IwadLumpsOf(const std::string& hostPath);

}  // namespace dos::host
