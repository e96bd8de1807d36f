#pragma once
// Quarvel's own DOOM folder (Q:\DOOM) for a start outside a DOOM folder: a
// folder of links that holds each IWAD under the name DOS DOOM gives it
// (DOOM.WAD, DOOM1.WAD, DOOM2.WAD) and the engine as DOOM.EXE and DOOM2.EXE.

#include <string>

#include "app/game_commands.h"
#include "app/start_folder.h"

namespace dos {

// Puts the links of `pieces` in `folder` (which exists) and takes away the
// links of what is no longer there; files that are no links stay. The start
// folder's title picture (quarvel.pcx, any letter case) is linked too, so
// the install wizard shows the picture of the folder the player started in.
void BuildLinkFolder(const std::string& folder, const GamePieces& pieces, const StartFolder& start);

}  // namespace dos
