#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/command_interpreter.h"
#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/host_config.h"
#include "platform/machine.h"
#include "platform/own_executable.h"
#include "platform/program.h"

namespace dos {

namespace {

// A relative path is taken against the working directory by DosPathOf.
std::string HostProgramPath(const char* argv0) {
  if (std::string own = host::OwnExecutablePath(); !own.empty()) return own;
  return argv0 != nullptr ? argv0 : "quarvel";
}

}  // namespace

int RunDosProgram(int argc, char** argv, void (*programMain)()) {
  ResetMachine();
  if (const std::string error = LoadHostConfig(); !error.empty()) {
    std::fprintf(stderr, "quarvel: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  SetProgramArguments(DosPathOf(HostProgramPath(argc > 0 ? argv[0] : nullptr)), args);

  if (const std::string refusal = StartTerminalBackend(); !refusal.empty()) {
    std::fprintf(stderr, "quarvel: %s\n", refusal.c_str());
    return 1;
  }
  detail::NoteParent();
  int exitCode = 0;
  try {
    try {
      programMain();
      Halt(0);  // the normal end runs the end handlers too
    } catch (const ProgramExit& exit) {
      exitCode = exit.code;
    }
    // Keys left in the queue are typed at the prompt, on the same screen.
    if (detail::LostInputReason() == nullptr) {
      try {
        exitCode = RunCommandInterpreterOnQueuedKeys(exitCode);
      } catch (const ProgramExit& exit) {
        exitCode = exit.code;
      }
    }
  } catch (const std::exception& error) {
    StopTerminalBackend();
    std::fprintf(stderr, "quarvel: %s\n", error.what());
    return 255;
  }
  StopTerminalBackend();
  if (const char* reason = detail::LostInputReason(); reason != nullptr) {
    std::fprintf(stderr, "quarvel: %s.\n", reason);
  }
  return exitCode;
}

}  // namespace dos
