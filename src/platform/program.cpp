/*
 * Holds the arguments and the end handler of the running program in file-level state. Every ending
 * here goes through Halt, which runs the handler and then throws ProgramExit, so destructors run
 * on the way up; FatalIoError and CheckIo end the same way after their report.
 */
#include "platform/program.h"

#include <string>

#include "platform/backend.h"
#include "platform/screen.h"

namespace dos {

namespace {

std::string programPath;
std::vector<std::string> arguments;
EndHandler endHandler = nullptr;
bool ending = false;

}  // namespace

int ParamCount() { return static_cast<int>(arguments.size()); }

std::string ParamStr(int index) {
  if (index == 0) return programPath;
  if (index < 0 || index > ParamCount()) return {};
  return arguments[static_cast<std::size_t>(index - 1)];
}

void SetProgramArguments(std::string_view programDosPath, const std::vector<std::string>& args) {
  programPath = std::string(programDosPath);
  arguments = args;
}

EndHandler SetEndHandler(EndHandler handler) {
  const EndHandler previous = endHandler;
  endHandler = handler;
  return previous;
}

void Halt(int exitCode) {
  // A handler that halts again ends the program with its code and does not
  // run the chain a second time.
  if (!ending) {
    ending = true;
    const EndHandler first = endHandler;
    // Taken out before the call: this Halt runs one handler, and older ones run only if it calls
    // them.
    endHandler = nullptr;
    if (first != nullptr) {
      try {
        first();
      } catch (const ProgramExit& inner) {
        // Halt(3) with a handler that calls Halt(5) arrives here with 5, which then replaces the
        // 3.
        exitCode = inner.code;
      }
    }
    ending = false;
  }
  throw ProgramExit{exitCode};
}

void FatalIoError(int errorNumber, std::string_view where) {
  std::string report = "Runtime error " + std::to_string(errorNumber) + " (";
  report += DosErrorText(errorNumber);
  report += ") at ";
  report += where;
  report += ".";
  // Beyond column 1 the line already holds text, so the report starts on a fresh one.
  if (WhereX() != 1) WriteLn();
  WriteLn(report);
  Halt(errorNumber);
}

void CheckIo(int errorNumber, std::string_view where) {
  if (errorNumber != 0) FatalIoError(errorNumber, where);
}

namespace detail {

// This state outlasts a run, so a second one in the same process would otherwise inherit it.
void ResetProgram() {
  programPath.clear();
  arguments.clear();
  endHandler = nullptr;
  ending = false;
}

}  // namespace detail

}  // namespace dos
