#pragma once
// Which game an IWAD holds, told by the level names in its directory: E1M1
// is DOOM (with E2M1 the full game, without it the shareware episode), MAP01
// is DOOM II. The file name says nothing: Freedoom, Plutonia and TNT are
// DOOM II IWADs under names of their own.

#include <string>

namespace dos::host {

enum class IwadGame { None, Doom, DoomShareware, Doom2 };

// Reads the header and the directory only; any bytes are safe to read. A
// file that is no IWAD, or that names no level, is None.
IwadGame IwadGameOf(const std::string& hostPath);

}  // namespace dos::host
