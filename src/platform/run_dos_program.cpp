#include <unistd.h>

#include <climits>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/command_interpreter.h"
#include "platform/cp437.h"
#include "platform/doom_installation.h"
#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/host_config.h"
#include "platform/machine.h"
#include "platform/own_executable.h"
#include "platform/program.h"
#include "platform/user_folder.h"
#include "platform/utf8.h"

namespace dos {

namespace {

// Absolute, as it is taken before the program may move to its DOOM folder.
std::string HostProgramPath(const char* argv0) {
  if (std::string own = host::OwnExecutablePath(); !own.empty()) return own;
  std::string path = argv0 != nullptr ? argv0 : "quarvel";
  if (path.front() == '/') return path;
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + path : path;
}

}  // namespace

int RunDosProgram(int argc, char** argv, void (*programMain)()) {
  ResetMachine();
  if (const std::string error = LoadHostConfig(); !error.empty()) {
    std::fprintf(stderr, "quarvel: %s\n", error.c_str());
    return 1;
  }
  const std::string program = HostProgramPath(argc > 0 ? argv[0] : nullptr);
  PrepareDoomInstallation();
  std::vector<std::string> args;
  // The host's arguments are UTF-8; the program's are CP437.
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToCp437Text(argv[i], '?'));
  SetProgramArguments(ProgramDosPath(program), args);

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
    std::fprintf(stderr, "quarvel: %s\n", VisibleText(error.what()).c_str());
    return 255;
  }
  StopTerminalBackend();
  if (const char* reason = detail::LostInputReason(); reason != nullptr) {
    std::fprintf(stderr, "quarvel: %s.\n", reason);
  }
  return exitCode;
}

}  // namespace dos
