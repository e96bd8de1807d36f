#include "platform/process/host_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/bios/backend.h"
#include "platform/bios/screen.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/posix/remembered_stat.h"
#include "platform/process/engine_window.h"
#include "platform/process/host_arguments.h"
#include "platform/text/cp437.h"
#include "platform/text/word_wrap.h"

namespace dos {

namespace {

// Where a run of this program started by itself finds its DOS directory.
constexpr const char* GivenDirectoryVariable = "QUARVEL_DOS_DIRECTORY";

// What the player reads below a program's own output when it failed.
std::string FailureText(const std::string& name, const ChildEnd& end) {
  if (end.signal != 0) {
    const char* what = strsignal(end.signal);
    return name + " was ended by signal " + std::to_string(end.signal) +
           (what != nullptr ? std::string(" (") + what + ")" : std::string()) + ".";
  }
  return name + " ended with exit code " + std::to_string(end.exitCode) + ".";
}

}  // namespace

bool AnyFailure(const ChildEnd& end) { return end.exitCode != 0 || end.signal != 0; }

void ShowFailedEnd(const std::string& name, const ChildEnd& end) {
  detail::CurrentBackend().ShowChildFailure(FailureText(name, end));
}

int Spawn(const std::vector<std::string>& argv, ShownFailure shown, ChildEnd* ended) {
  std::vector<char*> raw;
  raw.reserve(argv.size() + 1);
  for (const auto& arg : argv) raw.push_back(const_cast<char*>(arg.c_str()));
  raw.push_back(nullptr);
  // The terminal goes back to its normal state for the child, and is taken
  // again (and fully redrawn) afterwards.
  detail::Backend& backend = detail::CurrentBackend();
  backend.Suspend();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(raw[0], raw.data());  // searches PATH only for a name without '/'
    _exit(127);
  }
  int status = 0;
  int result = -ErrTooManyOpenFiles;
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ChildEnd end;
    if (WIFEXITED(status)) {
      end.exitCode = WEXITSTATUS(status);
      result = end.exitCode == 127 ? -ErrFileNotFound : end.exitCode;
    } else if (WIFSIGNALED(status)) {
      end.signal = WTERMSIG(status);
      result = 128 + end.signal;
    }
    // What the child did to the host's files is not known.
    host::ForgetRememberedStats();
    if (shown != nullptr && result > 0 && shown(end)) ShowFailedEnd(argv[0], end);
    if (ended != nullptr) *ended = end;
  }
  backend.Resume();
  return result;
}

int RunHostCommand(std::vector<std::string> argv, const std::vector<std::string>& arguments) {
  ResponseCopies copies;
  for (const auto& word : arguments) argv.push_back(copies.Translate(word));
  const int code = Spawn(argv);
  if (code != -ErrFileNotFound) return code;
  // No success for whoever looks at ERRORLEVEL: as an engine that may not start.
  Report("Cannot start " + argv[0] + ".");
  return EngineNotStarted;
}

int SpawnThisProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
                     ShownFailure shown, ChildEnd& ended) {
  std::vector<std::string> argv{hostPath};
  // This program takes DOS paths as they are; its text arrives as UTF-8 too.
  for (const auto& word : arguments) argv.push_back(Cp437TextToUtf8(word));
  setenv(GivenDirectoryVariable, Cp437TextToUtf8(GetCurrentDir()).c_str(), 1);
  const int code = Spawn(argv, shown, &ended);
  unsetenv(GivenDirectoryVariable);
  if (code == -ErrFileNotFound) Report("Cannot start " + hostPath + ".");
  return code;
}

std::optional<std::string> TakeGivenDosDirectory() {
  const char* given = std::getenv(GivenDirectoryVariable);
  if (given == nullptr) return std::nullopt;
  std::string dosDir = Utf8ToCp437Text(given, '?');
  unsetenv(GivenDirectoryVariable);
  return dosDir;
}

void Report(const std::string& line) {
  for (const std::string& row : WrapWords(line, ScreenColumns)) WriteLn(row);
  Flush();
}

}  // namespace dos
