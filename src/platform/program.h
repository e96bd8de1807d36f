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

// What Halt throws to unwind to the top of the program; only the outermost
// runner (main, or a test harness) catches it.
struct ProgramExit {
  int code;
};

// Ends the program with a one-line report of a failed fatal file operation:
// "Runtime error <n> (<meaning>) at <where>." and exit code n.
[[noreturn]] void FatalIoError(int errorNumber, std::string_view where);
// Does nothing for 0; otherwise FatalIoError.
void CheckIo(int errorNumber, std::string_view where);
// The meaning of a DOS or run-time error number, as the report names it.
std::string_view DosErrorText(int errorNumber);

// The host's entry into a DOS program: takes the terminal, sets the
// arguments (argv[0] found as a DOS path), runs programMain, runs the end
// handlers on every way out, gives the terminal back and returns the exit
// code. Keys left in the BIOS queue are then handed to the command interpreter.
int RunDosProgram(int argc, char** argv, void (*programMain)());

}  // namespace dos
