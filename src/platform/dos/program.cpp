#include "platform/dos/program.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "platform/bios/backend.h"
#include "platform/bios/screen.h"
#include "platform/dos/dos_error_text.h"
#include "platform/dos/files.h"
#include "platform/posix/own_executable.h"

namespace dos {

namespace {

std::string programPath;
std::vector<std::string> arguments;
EndHandler endHandler = nullptr;
bool ending = false;
const char* lostInput = nullptr;
// The parent when it is this same program, else 0.
pid_t ownParent = 0;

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
    endHandler = nullptr;
    if (first != nullptr) {
      try {
        first();
      } catch (const ProgramExit& inner) {
        exitCode = inner.code;
      }
    }
    ending = false;
  }
  throw ProgramExit{exitCode};
}

int RunChildProgram(const std::vector<std::string>& args, void (*programMain)()) {
  // Given back however the child ends, an error thrown through it too.
  struct Parent {
    std::vector<std::string> arguments;
    EndHandler endHandler;
    ~Parent() {
      dos::arguments = std::move(arguments);
      dos::endHandler = endHandler;
    }
  } parent{std::exchange(arguments, args), std::exchange(endHandler, nullptr)};
  try {
    programMain();
    Halt(0);  // the normal end runs its end handlers too
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

void FatalIoError(int errorNumber, std::string_view where) {
  std::string report = "Runtime error " + std::to_string(errorNumber) + " (";
  report += DosErrorText(errorNumber);
  report += ") at ";
  report += where;
  // A write names its file: the reason alone does not tell where it failed.
  if (const std::string file = FailedWriteFile(); !file.empty()) report += ", file " + file;
  report += ".";
  if (WhereX() != 1) WriteLn();
  WriteLn(report);
  Halt(errorNumber);
}

void CheckIo(int errorNumber, std::string_view where) {
  if (errorNumber != 0) FatalIoError(errorNumber, where);
}

namespace detail {

void HaltForLostInput(const char* reason) {
  lostInput = reason;
  Halt(InputEndedExitCode);
}

const char* LostInputReason() { return lostInput; }

void NoteParent() {
  ownParent = 0;
  const pid_t parent = getppid();
  if (host::IsOwnExecutable("/proc/" + std::to_string(parent) + "/exe")) ownParent = parent;
}

void EndIfParentGone() {
  if (ownParent != 0 && getppid() != ownParent) {
    HaltForLostInput("the Quarvel that started this one has ended");
  }
}

void ResetProgram() {
  lostInput = nullptr;
  ownParent = 0;
  programPath.clear();
  arguments.clear();
  endHandler = nullptr;
  ending = false;
}

}  // namespace detail

}  // namespace dos
