#pragma once
// What the host lacks for DOOM (an engine, an IWAD): where Quarvel looked
// and what to install, told where the install wizard finds no game WAD.

#include <string>
#include <vector>

#include "app/game_commands.h"
#include "app/start_folder.h"
#include "platform/host/host_games.h"

namespace dos {

// Lines for the screen (CP437), each within 80 columns; empty when a game
// has a program and an IWAD was found. `iwadFolders` are where IWADs were
// looked for after the start folder.
std::vector<std::string> MissingGameLines(const StartFolder& start, const GamePieces& pieces,
                                          const host::HostIwads& iwads,
                                          const std::vector<std::string>& iwadFolders);

}  // namespace dos
