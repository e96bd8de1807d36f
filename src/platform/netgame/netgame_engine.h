#pragma once
// Network games of host engines: when the batch runs SERSETUP or IPXSETUP
// and no DOS program of that name exists, the game's engine (a Chocolate
// Doom family engine) is started in a real netgame instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/game_command.h"
#include "platform/netgame/netgame_request.h"

namespace dos {

// The host command of the game the driver's arguments are for, as it runs
// in the current directory: `doom2` for DOOM II, otherwise `doom`; the other
// one when only that one is known. Nothing when neither is. DOOM's command
// always names an episode (-episode E or -warp E M), DOOM II's a map alone
// or none; a saved game (-loadgame) is of the game whose save of that slot
// the current directory's engines keep (host/engine_saves.h).
std::optional<HostCommand> GameEngineCommand(std::string_view arguments);

// Starts `command` (GameEngineCommand's for the same arguments) in the
// netgame the driver's arguments ask for; returns the engine's exit code, or
// 1 with a message when no game can be made.
[[nodiscard]] int RunNetgame(NetDriver driver, const HostCommand& command,
                             std::string_view arguments);

}  // namespace dos
