#pragma once
// DOOMTMP.BAT's name, and its removal, which both the install wizard and the
// launch need.

#include <string_view>

inline constexpr std::string_view LaunchBatchName = "doomtmp.bat";

// Records the current directory as HomeDir and deletes DOOMTMP.BAT there when
// it can be opened; a missing or unreadable one is left alone silently.
void RemoveLaunchBatch();
