#pragma once
// DOOMRUN.BAT, which starts the program again with STARTUP and runs the
// DOOMTMP.BAT that run writes, and the keystrokes that start it.

#include <string_view>

enum class DriverBatchForm {
  LoadOnce,   // runs the questions once
  Reloading,  // back to the questions after every DOOM run
};

// Creates or replaces DOOMRUN.BAT in HomeDir; a failure is fatal.
void WriteDriverBatch(DriverBatchForm form);

// Places each character of text (at most 255) in the BIOS keyboard queue as
// a keystroke with scan code 0. Stops when the queue is full: a waiting key
// is never overwritten.
void StuffKeys(std::string_view text);
