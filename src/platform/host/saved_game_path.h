#pragma once
// Where the DOS program finds the saved game a slot loads when a host
// engine plays DOOM's folder: not in the folder, as DOS DOOM's DOOMSAVn.DSG,
// but where that engine keeps it, which the host shows under a DOS path.

#include <optional>
#include <string>
#include <string_view>

namespace dos {

// The DOS path of the file `-loadgame slot` loads when the game starts in
// DOOM's folder `doomDir`; empty when the slot holds none. None when no host
// engine whose saves are known plays the folder: then DOS DOOM's own files
// in the folder are the saved games.
std::optional<std::string> EngineSavedGamePath(std::string_view doomDir, int slot);

}  // namespace dos
