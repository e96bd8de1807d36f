#pragma once
// What the host says of a path, remembered for one stretch of work.
//
// A start looks at the same folders many times over: each DOS path walks
// through every folder above it, and the STARTUP run asks again what the
// plain run asked a moment before. While remembering is on, the first answer
// for a path is given again until the program next waits for the player,
// runs another program, or changes the host's files itself: as long as it
// works uninterrupted, the host is taken to be as it was when it looked.

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace dos::host {

// stat(2) of `path` (links followed): 0, or -1 with errno set.
int StatPath(const std::string& path, struct stat& st);

// Turns remembering on; it stays on until ResetRememberedStats.
void RememberStats();
// Forgets what was remembered: the stretch ends.
void ForgetRememberedStats();
// Off, nothing remembered.
void ResetRememberedStats();

// The working directory as this stretch last looked at it, kept by
// RememberWorkingDirectory; null when there is none (nor while remembering
// is off). Only this program's own changes of it are forgotten at once.
const std::string* RememberedWorkingDirectory();
void RememberWorkingDirectory(const std::string& dir);
void ForgetWorkingDirectory();

// Names the current stretch: changes whenever it ends, 0 while remembering
// is off. What is read within one stretch may be trusted within it.
std::uint64_t StatStretch();

}  // namespace dos::host
