#pragma once
// The running program: its arguments, the end-handler chain and ending with
// an exit code from anywhere.

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Arguments as DOS hands them over: ParamStr(0) is the program's full DOS path.
int ParamCount();
std::string ParamStr(int index);  // empty beyond ParamCount
void SetProgramArguments(std::string_view programDosPath, const std::vector<std::string>& args);

// The end-handler chain: a handler is installed in front of the previous one
// and hands over to it itself (the previous one is returned here).
using EndHandler = void (*)();
EndHandler SetEndHandler(EndHandler handler);

// Ends the program: runs the chain newest first, then leaves with the code.
[[noreturn]] void Halt(int exitCode);

// The exit code of a run that launches nothing: the player's Esc at a
// question or in a network game's wait. DOOMRUN.BAT stops at 200 and above.
inline constexpr int ExitNoLaunch = 200;

// What Halt throws to unwind to the top of the program; only the outermost
// runner (main, or a test harness) and RunChildProgram catch it.
struct ProgramExit {
  int code;
};

// Runs `programMain` as a program the running one starts, in this process:
// with its own arguments (ParamStr(0) stays) and its own end handlers, the
// running program's given back when it ends. Returns its exit code.
int RunChildProgram(const std::vector<std::string>& args, void (*programMain)());

// Ends the program with a one-line report of a failed fatal file operation:
// "Runtime error <n> (<meaning>) at <where>." and exit code n.
[[noreturn]] void FatalIoError(int errorNumber, std::string_view where);
// Does nothing for 0; otherwise FatalIoError.
void CheckIo(int errorNumber, std::string_view where);

}  // namespace dos
