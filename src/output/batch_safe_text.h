#pragma once
// Texts that come from the player or the configuration end up in DOOMTMP.BAT,
// which the command interpreter runs. This keeps them from adding a line, a
// redirection, a pipe or a variable there.

#include <string>
#include <string_view>

// The text without control characters (below 32, and 127) and without the
// characters the interpreter takes as syntax: < > | %.
std::string BatchSafeText(std::string_view text);
