#include "platform/shell/program_dispatch.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "doom/game_profile.h"
#include "platform/bios/screen.h"
#include "platform/dos/dos_path_resolver.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/host/engine_advice.h"
#include "platform/host/game_command.h"
#include "platform/host/host_config.h"
#include "platform/names/dos_names.h"
#include "platform/posix/host_path.h"
#include "platform/posix/own_executable.h"
#include "platform/process/engine_window.h"
#include "platform/process/host_program.h"
#include "platform/shell/dosbox_run.h"
#include "platform/text/argument_words.h"

namespace dos {

namespace {

// "C:\GAMES\DOOM.EXE" -> "doom"
std::string ProgramBaseName(std::string_view program) {
  const auto slash = program.find_last_of("\\:/");
  std::string_view name = slash == std::string_view::npos ? program : program.substr(slash + 1);
  if (const auto dot = name.find('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  return CommandKey(name);
}

// An MZ executable or a .COM file.
bool IsDosProgramFile(std::string_view hostPath) {
  if (names::Fold(hostPath).ends_with(".COM")) return true;
  return ReadHostFile(std::string(hostPath), 2) == "MZ";
}

// Another program named quarvel (another build, a wrapper) lives on the
// emulated DOS as this one does: it takes DOS paths as they are.
bool IsAnotherQuarvel(const std::string& hostPath) {
  return ProgramBaseName(hostPath) == "quarvel";
}

OwnRunAnswered ownRunAnswered = nullptr;
OwnRunHere ownRunHere;

bool NoAnswer(const ChildEnd& end) {
  return ownRunAnswered != nullptr && !ownRunAnswered(end.exitCode, end.signal);
}

// A signal's end was the player's doing: there is nothing to read.
bool ShowsNoAnswer(const ChildEnd& end) { return end.signal == 0 && NoAnswer(end); }

// This program itself (`own`: the running executable) or another Quarvel.
int RunThisProgram(const std::string& host, std::string_view arguments, bool own) {
  if (own && ownRunHere != nullptr) {
    const ChildEnd end{ownRunHere(SplitArguments(arguments)), 0};
    if (NoAnswer(end)) {
      Flush();
      ShowFailedEnd(host, end);
      Halt(end.exitCode);
    }
    return end.exitCode;
  }
  ChildEnd end;
  const int code = SpawnThisProgram(host, SplitArguments(arguments), ShowsNoAnswer, end);
  if (code >= 0 && NoAnswer(end)) Halt(code);
  return code;
}

}  // namespace

void SetOwnRunAnswered(OwnRunAnswered answered) { ownRunAnswered = answered; }

void SetOwnRunHere(OwnRunHere run) { ownRunHere = std::move(run); }

bool HasHostCommand(std::string_view name, std::string_view program) {
  const std::string key = ProgramBaseName(name);
  const HostConfig& config = CurrentHostConfig();
  if (config.commands.count(key) != 0) return true;
  const auto found = config.found.find(key);
  if (found == config.found.end()) return false;
  if (program.empty()) return true;
  // The folder's own program wins, unless it is the found engine itself:
  // a link of Quarvel's DOOM folder stands for the game's command.
  paths::ResolvedPath resolved;
  if (paths::Resolve(program, resolved) != 0 || !resolved.exists || resolved.isDirectory) {
    return true;
  }
  return SameHostFile(resolved.hostPath, found->second.engine);
}

int RunProgram(std::string_view program, std::string_view arguments) {
  const bool bareName = program.find_first_of("\\:/") == std::string_view::npos;
  if (HasHostCommand(program, bareName ? std::string_view() : program)) {
    const std::string key = ProgramBaseName(program);
    const auto command = HostCommandIn(key, HostWorkingDirectory());
    if (command->argv.empty()) {
      for (const std::string& line : command->refusal) Report(line);
      return 1;
    }
    // The commands of the games are their engines.
    const bool engine = key == DoomProfile.Command || key == Doom2Profile.Command;
    const std::vector<std::string> words = SplitArguments(arguments);
    if (engine) {
      // An engine that lacks a switch would play another game than the one asked for.
      if (const std::string lacked = host::LackedSwitchLine(command->argv, words);
          !lacked.empty()) {
        Report(lacked);
        return EngineNotStarted;
      }
      if (!EngineMayStart(command->argv)) return EngineNotStarted;
    }
    return RunHostCommand(command->argv, words);
  }
  paths::ResolvedPath resolved;
  if (paths::Resolve(program, resolved) != 0 || !resolved.exists || resolved.isDirectory) {
    return -ErrFileNotFound;
  }
  const std::string& host = resolved.hostPath;
  // This very program is no DOS program, and may run.
  if (host::IsOwnExecutable(host)) return RunThisProgram(host, arguments, true);
  if (IsDosProgramFile(host)) return RunInDosBox(program, arguments);
  if (access(host.c_str(), X_OK) != 0) {
    Report("Cannot run " + std::string(program) +
           ": it is neither a DOS program nor a host executable.");
    return -ErrAccessDenied;
  }
  if (IsAnotherQuarvel(host)) return RunThisProgram(host, arguments, false);
  return RunHostCommand({host}, SplitArguments(arguments));
}

}  // namespace dos
