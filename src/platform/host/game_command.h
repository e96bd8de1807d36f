#pragma once
// What a host command runs, in the folder it runs in: host.ini's command as
// it is, but that an engine of a known family naming no IWAD is told its
// game's; a game's command that discovery gave (host_config.h) as its engine
// with that game's IWAD.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct HostCommand {
  std::vector<std::string> argv;     // empty when it refuses to run
  std::vector<std::string> refusal;  // then the lines that tell the player why
};

// The command of `key` (CommandKey) run in the host folder `hostDir`, or
// nothing when no command has that key. A found game command, and host.ini's
// command of a game that runs a known engine without an IWAD, takes the IWAD
// of its game in `hostDir` when the folder holds one, as DOS DOOM takes the
// WAD beside it, else the one found at the start; with neither it refuses,
// so that no engine starts without its game.
std::optional<HostCommand> HostCommandIn(std::string_view key, const std::string& hostDir);

}  // namespace dos
