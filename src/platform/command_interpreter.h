#pragma once
// The stand-in for COMMAND.COM: after the program ends, the keys left in the
// BIOS keyboard queue are read as typed command lines and run.

namespace dos {

// Runs the command lines waiting in the BIOS queue; returns the exit code the
// host process should end with (the program's, when nothing ran).
int RunCommandInterpreterOnQueuedKeys(int exitCode);

}  // namespace dos
