#pragma once
// Network games of host engines: when the batch runs SERSETUP or IPXSETUP
// and no DOS program of that name exists, the game's engine (a Chocolate
// Doom family engine) is started in a real netgame instead.

#include <string>
#include <string_view>
#include <vector>

#include "platform/netgame_request.h"

namespace dos {

// The host command of the game the driver's arguments are for: `doom2` for
// DOOM II, otherwise `doom`; the other one when only that one is known. Null
// when neither is. DOOM's command always names an episode (-episode E or
// -warp E M), DOOM II's a map alone or none; a saved game (-loadgame) is
// DOOM II where the current directory holds DOOM2.EXE and not DOOM.EXE, or
// only DOOM II's WAD.
const std::vector<std::string>* GameEngineCommand(std::string_view arguments);

// Chocolate Doom and the engines that share its netgame protocol and
// switches, known by the base name of the program (a link followed).
bool IsChocolateDoomFamily(const std::vector<std::string>& command);

// Starts the engine in the netgame the driver's arguments ask for; returns
// the engine's exit code, or 1 with a message when no game can be made.
[[nodiscard]] int RunNetgame(NetDriver driver, std::string_view arguments);

}  // namespace dos
