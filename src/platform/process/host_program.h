#pragma once
// Starting a host program: without a shell, the terminal handed to it for
// its run and taken back afterwards.

#include <optional>
#include <string>
#include <vector>

namespace dos {

// How a child ended: its exit code, or the signal that ended it (and 0).
struct ChildEnd {
  int exitCode = 0;
  int signal = 0;
};
// Which ends of a child are failures whose output stays readable until a
// key, below a line that says how it ended; null: none.
using ShownFailure = bool (*)(const ChildEnd& end);
// Every end but exit code 0.
bool AnyFailure(const ChildEnd& end);
// Keeps the screen readable until a key, below a line saying that the
// program `name` ended so.
void ShowFailedEnd(const std::string& name, const ChildEnd& end);

// Runs argv and waits. Returns the exit code (0..255; 128 + the signal that
// ended it), or -2 (file not found) when it could not be started; `ended`,
// when given, tells which of the two it was.
int Spawn(const std::vector<std::string>& argv, ShownFailure shown = AnyFailure,
          ChildEnd* ended = nullptr);

// Runs a host command (argv) with further arguments of a DOS command line,
// translated as host_arguments.h says. A command that can not be started is
// reported on the screen and gives 1.
[[nodiscard]] int RunHostCommand(std::vector<std::string> argv,
                                 const std::vector<std::string>& arguments);

// Runs this program itself (the STARTUP run of DOOMRUN.BAT, at `hostPath`)
// with the words of a DOS command line as they are, in UTF-8. `shown` and
// `ended` as for Spawn; a program that can not be started is reported.
[[nodiscard]] int SpawnThisProgram(const std::string& hostPath,
                                   const std::vector<std::string>& arguments, ShownFailure shown,
                                   ChildEnd& ended);

// This program started by itself (the STARTUP run of DOOMRUN.BAT) is given
// the DOS current directory to work in, since the start the player typed
// decided where the program runs. In that run: the directory, taken out of
// the environment so that nothing it starts inherits it; nothing otherwise.
std::optional<std::string> TakeGivenDosDirectory();

// A line on the screen, shown at once.
void Report(const std::string& line);

}  // namespace dos
