#include "app/run_dos_program.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/doom_installation.h"
#include "app/given_directory.h"
#include "app/host_config_file.h"
#include "app/program_path.h"
#include "common/setting_codes.h"
#include "platform/bios/backend.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/machine.h"
#include "platform/posix/remembered_stat.h"
#include "platform/process/host_program.h"
#include "platform/shell/command_interpreter.h"
#include "platform/shell/program_dispatch.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace dos {

namespace {

// Runs the program, then what it left in the keyboard queue.
int RunProgramAndQueuedKeys(void (*programMain)(), const std::vector<std::string>& args) {
  const int exitCode = RunChildProgram(args, programMain);
  return detail::LostInputReason() == nullptr ? RunCommandInterpreterOnQueuedKeys(exitCode)
                                              : exitCode;
}

// As the child would have started in its own process: fresh records, the
// game commands of the folder it runs in, and a refusal where it could keep
// nothing.
int RunOwnProgramHere(const DosProgram& program, const std::vector<std::string>& args) {
  const SavedDirectories directories;
  program.reset();
  LearnHostGames();
  return RunProgramAndQueuedKeys(
      CanWriteCurrentDirectory() ? program.main : RefuseUnwritableDirectory, args);
}

}  // namespace

bool AnswersDriverBatch(int exitCode, int signal) {
  return signal == 0 && (exitCode == 0 || exitCode >= ExitNoLaunch);
}

int RunDosProgram(int argc, char** argv, DosProgram program) {
  ResetMachine();
  // A start looks at each folder once, until it waits for the player.
  host::RememberStats();
  SetOwnRunAnswered(AnswersDriverBatch);
  if (program.reset != nullptr) {
    SetOwnRunHere([program](const std::vector<std::string>& args) {
      return RunOwnProgramHere(program, args);
    });
  }
  if (const std::string error = LoadHostConfig(); !error.empty()) {
    std::fprintf(stderr, "quarvel: %s\n", error.c_str());
    return 1;
  }
  const std::string hostPath = ThisProgramHostPath(argc > 0 ? argv[0] : nullptr);
  void (*programMain)() = program.main;
  const std::optional<std::string> given = TakeGivenDosDirectory();
  if (given) {
    EnterGivenDirectory(*given);
    LearnHostGames();
    if (!CanWriteCurrentDirectory()) programMain = RefuseUnwritableDirectory;
  } else {
    PrepareDoomInstallation();
  }
  std::vector<std::string> args;
  // The host's arguments are UTF-8; the program's are CP437.
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToCp437Text(argv[i], '?'));
  SetProgramArguments(ProgramDosPath(hostPath), {});

  if (const std::string refusal = StartTerminalBackend(); !refusal.empty()) {
    std::fprintf(stderr, "quarvel: %s\n", refusal.c_str());
    return 1;
  }
  // Only a run that another Quarvel started as a process of its own (and
  // gave its DOS directory) has a Quarvel waiting for its answers.
  if (given) detail::NoteParent();
  int exitCode = 0;
  try {
    try {
      // Keys left in the queue are typed at the prompt, on the same screen.
      exitCode = RunProgramAndQueuedKeys(programMain, args);
    } catch (const ProgramExit& exit) {
      exitCode = exit.code;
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
