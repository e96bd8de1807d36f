#pragma once
// The host program's run of the DOS program, the one place that knows the
// whole cycle: host configuration, the DOOM folder, the backend, the program,
// and the command interpreter for the keys it leaves.

namespace dos {

// The DOS program the host runs: its entry, and what puts its records back
// to their start values (null: nothing to put back).
struct DosProgram {
  void (*main)();
  void (*reset)() = nullptr;
};

// The host's entry into a DOS program: takes the terminal, sets the
// arguments (argv[0] found as a DOS path), runs the program, runs the end
// handlers on every way out, gives the terminal back and returns the exit
// code. Keys left in the BIOS queue are then handed to the command
// interpreter. A run of this same program that its batch files start (the
// STARTUP run of DOOMRUN.BAT) runs in this process, as a child program with
// its records reset, as if its own process had started in that directory.
int RunDosProgram(int argc, char** argv, DosProgram program);

// Whether a run of this program from a batch file (DOOMRUN.BAT's STARTUP run)
// ended with an answer for DOOMRUN.BAT: 0 (launch) or 200 and up (do not). A
// fatal error's number, a refusal before it started or a signal is none: the
// cycle ends there, or the previous DOOMTMP.BAT would start a game.
bool AnswersDriverBatch(int exitCode, int signal);

}  // namespace dos
