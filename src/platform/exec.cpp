/*
 * Runs a program named by a DOS path or configured name and waits for it. RunProgram first looks
 * for a mapped host command, then resolves the path and chooses between DOSBox, for MZ and .COM
 * files, and direct execution. Both routes end in Spawn, which suspends the screen backend, forks,
 * waits and resumes the backend. Arguments for host programs are split at blanks and translated
 * one by one on the way, whereas DOSBox receives one command line. Negative results are DOS error
 * numbers; zero and above come from the child.
 */
#include "platform/exec.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "platform/dos_path_resolver.h"
#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/host_config.h"
#include "platform/machine.h"
#include "platform/netgame_dosbox.h"
#include "platform/screen.h"

namespace dos {

namespace {

// "C:\GAMES\DOOM.EXE" -> "doom"
std::string ProgramBaseName(std::string_view program) {
  // The colon counts as a separator too, so "C:DOOM.EXE" without a backslash still yields the bare
  // name.
  const auto slash = program.find_last_of("\\:/");
  std::string_view name = slash == std::string_view::npos ? program : program.substr(slash + 1);
  // The cut is at the first dot, not the last: "SETUP.V2.EXE" gives the key of "SETUP".
  if (const auto dot = name.find('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  return CommandKey(name);
}

// Accepts "C:" and "C:\WADS" but not "C:WADS" or "C:/WADS": after the colon the text must end or
// go on with a backslash. The cast is needed because isalpha is undefined for negative char
// values.
bool LooksLikeDosPath(std::string_view text) {
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) != 0 &&
         text[1] == ':' && (text.size() == 2 || text[2] == '\\');
}

// An MZ executable or a .COM file.
bool IsDosProgramFile(std::string_view hostPath) {
  // A .COM file has no signature, so its name decides. Everything else is judged by its first two
  // bytes; a file that can't be opened or is shorter than that counts as no DOS program.
  if (names::Fold(hostPath).ends_with(".COM")) return true;
  std::ifstream in{std::string(hostPath), std::ios::binary};
  std::array<char, 2> magic{};
  return in.read(magic.data(), 2) && magic[0] == 'M' && magic[1] == 'Z';
}

// Where temporary files go: TMPDIR when it is set, else /tmp.
std::string TemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. Trailing slashes are cut because the caller adds its own, but
  // a lone "/" is kept.
  std::string path = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A response file handed to a host program gets a translated copy; the
// copies live until the program has ended.
class ResponseCopies {
 public:
  ResponseCopies() = default;
  // Not copyable, since a second object with the same paths would delete the files while the first
  // still needs them.
  ResponseCopies(const ResponseCopies&) = delete;
  ResponseCopies& operator=(const ResponseCopies&) = delete;
  ~ResponseCopies() {
    for (const auto& path : paths_) std::remove(path.c_str());
  }
  // Turns "@C:\LINK.RSP" into "@" plus the path of a temporary file holding the translated words.
  // If the file can't be read or the copy can't be written in full, the word goes through
  // HostArgument with its "@" still on, which treats it as plain text.
  std::string Translate(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '@') return HostArgument(argument);
    const std::string original = HostPathOf(argument.substr(1));
    std::ifstream in(original, std::ios::binary);
    if (!in) return HostArgument(argument);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string translated = HostResponseText(text);
    // mkstemp overwrites the six X's in place, so after the call this string is the real file
    // name.
    std::string pattern = TemporaryDirectory() + "/quarvel-response-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return HostArgument(argument);
    const bool complete =
        write(fd, translated.data(), translated.size()) == static_cast<ssize_t>(translated.size());
    close(fd);
    // Recorded before the completeness check, so that a partly written copy is removed by the
    // destructor as well.
    paths_.push_back(pattern);
    if (!complete) return HostArgument(argument);
    return "@" + pattern;
  }

 private:
  std::vector<std::string> paths_;
};

// What the player reads below a program's own output when it failed.
std::string FailureText(const std::string& name, int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* what = strsignal(signal);
    return name + " was ended by signal " + std::to_string(signal) +
           (what != nullptr ? std::string(" (") + what + ")" : std::string()) + ".";
  }
  return name + " ended with exit code " + std::to_string(WEXITSTATUS(status)) + ".";
}

// Runs argv without a shell and waits; the terminal belongs to the child.
// When it fails, its output stays readable until a key (except for this
// program's own runs, whose screen is ours and whose codes are answers).
int Spawn(const std::vector<std::string>& argv, bool reportFailure = true) {
  // These pointers borrow the strings in argv, which must stay unchanged until execvp has read
  // them. The null entry at the end is how execvp finds the end of the list.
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
    // _exit skips the exit handlers and stdio buffers the child inherited from the parent; running
    // them here would repeat the parent's output and cleanup. Code 127 tells the parent that
    // execvp returned, which it does only on failure.
    _exit(127);
  }
  int status = 0;
  // Stays the result when fork fails and there is no child to wait for.
  int result = -ErrTooManyOpenFiles;
  if (pid > 0) {
    // A signal delivered to this process can interrupt the wait; giving up then would leave the
    // child running while the screen is taken back.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
      result = WEXITSTATUS(status) == 127 ? -ErrFileNotFound : WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      // Signals map above 128 as shells do it: a child killed by signal 11 gives 139.
      result = 128 + WTERMSIG(status);
    }
    // Shown before Resume, while the child's output is still on the terminal. A program that
    // didn't start has a negative result and is left to the caller.
    if (reportFailure && result > 0) backend.ShowChildFailure(FailureText(argv[0], status));
  }
  backend.Resume();
  return result;
}

// Follows the lookup rule of execvp: a name with a slash is tested as it stands, any other in each
// PATH directory. RunInDosBox can thus explain a missing DOSBox before the screen is given up.
bool OnHostPath(const std::string& command) {
  if (command.find('/') != std::string::npos) return access(command.c_str(), X_OK) == 0;
  for (const auto& dir : HostPathDirectories()) {
    if (access((dir + "/" + command).c_str(), X_OK) == 0) return true;
  }
  return false;
}

void Report(const std::string& line) {
  WriteLn(line);
  Flush();
}

// This program (the STARTUP run of DOOMRUN.BAT) lives on the emulated DOS
// itself: it takes DOS paths as they are.
bool IsThisProgram(const std::string& hostPath) {
  // Comparing device and inode recognises the running executable under any path or link. If that
  // doesn't match, the base name decides, which also covers a separate copy of the binary.
  struct stat self {};
  struct stat other {};
  if (stat("/proc/self/exe", &self) == 0 && stat(hostPath.c_str(), &other) == 0 &&
      self.st_dev == other.st_dev && self.st_ino == other.st_ino) {
    return true;
  }
  return ProgramBaseName(hostPath) == "quarvel";
}

// The given argv comes first and the arguments follow it. With thisProgram set, DOS paths stay
// untranslated and "@" words are not copied, and Spawn doesn't stop to show a failure.
int RunHost(std::vector<std::string> argv, const std::vector<std::string>& arguments,
            bool thisProgram = false) {
  ResponseCopies copies;
  // This program takes DOS paths as they are; its text arrives as UTF-8 too.
  for (const auto& word : arguments) {
    argv.push_back(thisProgram ? Cp437TextToUtf8(word) : copies.Translate(word));
  }
  const int code = Spawn(argv, !thisProgram);
  if (code == -ErrFileNotFound) Report("Cannot start " + argv[0] + ".");
  return code;
}

// Builds a list of "-c" commands that DOSBox runs in order: mounts, current drive and directory,
// network commands, the program, exit. With C: at /srv/dos and C:\GAMES current, it starts with
// mount C "/srv/dos", then C:, then cd \GAMES.
int RunInDosBox(std::string_view programPath, std::string_view arguments) {
  const std::string program = names::Fold(programPath);  // its DOS name
  const auto& dosbox = CurrentHostConfig().dosbox;
  if (dosbox.empty() || !OnHostPath(dosbox[0])) {
    Report("Cannot run the DOS program " + program + ": DOSBox is not installed.");
    Report("Install dosbox, or name a host command for it in " + HostConfigPath() + ".");
    return -ErrFileNotFound;
  }
  // DOSBox's own shell reads these lines: nothing in them may redirect or chain.
  for (char c : program + std::string(arguments)) {
    if (c == '<' || c == '>' || c == '|' || c == '"' || static_cast<unsigned char>(c) < 32) {
      Report("Cannot pass this command line to DOSBox: " + std::string(arguments));
      return -ErrAccessDenied;
    }
  }
  DosBoxNetwork network;
  // Prepare has to succeed before Commands and Arguments are used below; a non-empty string is its
  // error message.
  if (const std::string error = network.Prepare(program, arguments); !error.empty()) {
    Report(error);
    return 1;
  }
  std::vector<std::string> argv = dosbox;
  // Z: is DOSBox's own drive.
  for (char letter = 'A'; letter < 'Z'; ++letter) {
    if (!DriveExists(letter)) continue;
    const std::string host = HostPathOf(std::string(1, letter) + ":\\");
    // The host path is put between double quotes in the mount command, so a quote inside it would
    // end the path early.
    if (host.find('"') != std::string::npos) {
      Report("Cannot mount drive " + std::string(1, letter) + ": in DOSBox: " + host);
      return -ErrAccessDenied;
    }
    argv.insert(argv.end(), {"-c", std::string("mount ") + letter + " \"" + host + "\""});
  }
  const std::string cwd = GetCurrentDir();
  // "C:\GAMES" is split after two characters, because cd alone does not change the current drive
  // in a DOS shell.
  argv.insert(argv.end(), {"-c", cwd.substr(0, 2), "-c", "cd " + cwd.substr(2)});
  for (const auto& command : network.Commands()) argv.insert(argv.end(), {"-c", command});
  // The program by its DOS name; its arguments as given.
  std::string line = program;
  if (!network.Arguments().empty()) {
    // Two appends, not " " + text: GCC 12 warns falsely (-Wrestrict) on the latter.
    line += ' ';
    line += network.Arguments();
  }
  // Without the final exit, DOSBox would stay at its prompt and Spawn would go on waiting.
  argv.insert(argv.end(), {"-c", line, "-c", "exit"});
  return Spawn(argv);
}

}  // namespace

std::vector<std::string> HostPathDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return dirs;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    // "/usr/bin::/bin" gives two entries, as a colon at position 0 means an empty one. For the
    // last entry colon is npos, and substr then takes all that remains.
    if (colon != 0) dirs.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}

// Quotes have no meaning here: "a b" in quotes becomes two words, each keeping its quote
// character.
std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < arguments.size()) {
    while (at < arguments.size() && (arguments[at] == ' ' || arguments[at] == '\t' ||
                                     arguments[at] == '\r' || arguments[at] == '\n')) {
      ++at;
    }
    const std::size_t start = at;
    while (at < arguments.size() && arguments[at] != ' ' && arguments[at] != '\t' &&
           arguments[at] != '\r' && arguments[at] != '\n') {
      ++at;
    }
    // Trailing blanks leave at equal to start; without this test they would add an empty word.
    if (at > start) words.emplace_back(arguments.substr(start, at - start));
  }
  return words;
}

std::string HostArgument(std::string_view word) {
  if (LooksLikeDosPath(word)) {
    // An empty host path means there is no translation, and the word is then passed on as text.
    if (std::string host = HostPathOf(word); !host.empty()) return host;
  }
  return Cp437TextToUtf8(word);
}

std::string HostResponseText(std::string_view dosText) {
  std::string translated;
  for (const auto& word : SplitArguments(dosText)) translated += HostArgument(word) + "\n";
  return translated;
}

int RunHostCommand(const std::vector<std::string>& argv,
                   const std::vector<std::string>& arguments) {
  return RunHost(argv, arguments);
}

bool HasHostCommand(std::string_view name, std::string_view program) {
  const std::string key = ProgramBaseName(name);
  const HostConfig& config = CurrentHostConfig();
  if (config.commands.count(key) == 0) return false;
  // A command from the configuration wins without a look at the disk, and so does a discovered one
  // when there is no file to compare it with.
  if (config.discovered.count(key) == 0 || program.empty()) return true;
  paths::ResolvedPath resolved;
  // A discovered command gives way only to an existing DOS program: if the path resolves to an MZ
  // file the answer is false and RunProgram goes on to DOSBox. A missing file, a directory or a
  // host script leaves the command in force.
  return paths::Resolve(program, resolved) != 0 || !resolved.exists || resolved.isDirectory ||
         !IsDosProgramFile(resolved.hostPath);
}

int RunProgram(std::string_view program, std::string_view arguments) {
  const auto& commands = CurrentHostConfig().commands;
  if (auto mapped = commands.find(ProgramBaseName(program));
      mapped != commands.end() && HasHostCommand(program, program)) {
    return RunHost(mapped->second, SplitArguments(arguments));
  }
  paths::ResolvedPath resolved;
  if (paths::Resolve(program, resolved) != 0 || !resolved.exists || resolved.isDirectory) {
    return -ErrFileNotFound;
  }
  const std::string& host = resolved.hostPath;
  // Tested before the execute permission, which a DOS program doesn't need because DOSBox loads
  // it.
  if (IsDosProgramFile(host)) return RunInDosBox(program, arguments);
  if (access(host.c_str(), X_OK) != 0) {
    Report("Cannot run " + std::string(program) +
           ": it is neither a DOS program nor a host executable.");
    return -ErrAccessDenied;
  }
  return RunHost({host}, SplitArguments(arguments), IsThisProgram(host));
}

}  // namespace dos
