#pragma once
// What a player reads, before anything starts, when the engine of a host
// command cannot play what the command asks: one line of at most 79
// columns that names what to install instead.

#include <string>
#include <vector>

namespace dos::host {

// Empty when the engine of `command` plays network games.
std::string NoNetworkGameLine(const std::vector<std::string>& command);

// Empty when the engine of `command` takes every one of DOOM's switches in
// `words`.
std::string LackedSwitchLine(const std::vector<std::string>& command,
                             const std::vector<std::string>& words);

}  // namespace dos::host
