#pragma once
// A run of this program that its own batch files started (the STARTUP run
// of DOOMRUN.BAT) works in the DOS current directory it is given: the start
// the player typed decided once where Quarvel runs, and DOOMTMP.BAT must be
// written where DOOMRUN.BAT calls it.

#include <string>

namespace dos {

// Enters the directory, with drive Q: mounted as the plain start had it;
// where that fails the run stays in the host working directory it inherited.
void EnterGivenDirectory(const std::string& dosDir);

// True when the player may write in the current directory.
bool CanWriteCurrentDirectory();

// Stands in for the DOS program in a given directory the player can not
// write (DOOM's folder, after a game of the reloading DOOMRUN.BAT): no
// DOOMTMP.BAT could be written there, so no question is asked. Says so,
// waits for a key and ends with exit code 200, which ends DOOMRUN.BAT.
[[noreturn]] void RefuseUnwritableDirectory();

}  // namespace dos
