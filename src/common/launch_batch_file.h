#pragma once
// DOOMTMP.BAT's name, and its removal, which both the install wizard and the
// launch need.

#include <string_view>

inline constexpr std::string_view LaunchBatchName = "doomtmp.bat";

// Records the current directory as HomeDir and deletes DOOMTMP.BAT there when
// it can be opened; a missing or unreadable one is left alone silently.
void RemoveLaunchBatch();

// Does nothing for 0. Otherwise the launch cannot be written whole: the
// DOOMTMP.BAT of an earlier launch is deleted (the driver batch file would
// run it after the exit code, which is below 200, and start a game the player
// did not choose) and the program ends with the run-time I/O error report.
void CheckLaunchIo(int errorNumber, std::string_view where);
