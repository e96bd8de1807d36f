#pragma once
// Host engines (DOOM's engines, and the one of a network game) show a
// window: one starts only where a window can be shown, or where host.ini's
// [display] says to start them anyway. Other host programs always start.

#include <string>
#include <vector>

namespace dos {

// The exit code of an engine that was not started: no game was played.
inline constexpr int EngineNotStarted = 1;

// True when the engine (a host command's argv) may start; otherwise says
// why on one line of the screen.
[[nodiscard]] bool EngineMayStart(const std::vector<std::string>& engine);

}  // namespace dos
