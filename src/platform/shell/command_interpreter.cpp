/*
 * Turns the keys left in the BIOS queue into command lines and runs them, together with the batch
 * files they start. RunQueuedKeys assembles a line and hands it to Execute, which takes out batch
 * syntax, splits off the command word and picks a drive change, a built-in handler or
 * ExecuteExternal. RunBatch feeds its lines through the same Execute, so a handler can steer the
 * running batch file through the Batch pointer it gets. The errorlevel, the echo state and the
 * nesting depth belong to the interpreter and carry over from one batch file to the next.
 */
#include "platform/shell/command_interpreter.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/dos_path_resolver.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/find_files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/names/dos_names.h"
#include "platform/names/host_directory.h"
#include "platform/netgame/netgame_engine.h"
#include "platform/posix/host_path.h"
#include "platform/posix/own_executable.h"
#include "platform/shell/program_dispatch.h"
#include "platform/text/argument_words.h"

namespace dos {

namespace {

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// Unlike TrimLeft this also drops a carriage return, which is how batch lines ending in CR LF lose
// their CR.
std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The command word ends at a blank, or where DOS lets a switch, a dot or a
// backslash follow an internal command directly ("echo.", "cd\", "cd..").
void SplitCommand(std::string_view line, std::string& word, std::string& rest) {
  std::size_t end = 0;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '/') {
    // Only these three names stop at a dot or backslash, so "cd.." gives "cd" and "..", while
    // "DOOM.EXE" and "C:\GAMES\DOOM" stay whole. The rest keeps the character that ended the word;
    // Echo relies on that.
    if ((line[end] == '.' || line[end] == '\\') && end > 0) {
      const std::string head = names::Fold(line.substr(0, end));
      if (head == "ECHO" || head == "CD" || head == "CHDIR") break;
    }
    ++end;
  }
  word = std::string(line.substr(0, end));
  rest = std::string(line.substr(end));
}

// A file that cannot be opened gives no lines, so its batch ends at once. A read error keeps what
// was read before it.
std::vector<std::string> ReadBatchLines(const std::string& dosPath) {
  std::vector<std::string> lines;
  File file;
  if (FileOpenRead(file, dosPath) != 0) return lines;
  std::string text;
  char buffer[4096];
  for (std::size_t got = 0; FileReadSome(file, buffer, sizeof buffer, got) == 0 && got > 0;) {
    text.append(buffer, got);
  }
  static_cast<void>(FileClose(file));  // read only: nothing to lose
  // Ctrl-Z ends a DOS text file; anything after it is not run.
  if (const auto eof = text.find('\x1A'); eof != std::string::npos) text.resize(eof);
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    // The last line may lack its newline. "a\r\nb" gives "a" (start 0, end 2), then "b" (start 3,
    // end 4), and start 5 ends the loop; a final newline adds no empty line.
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(TrimRight(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

// A dot counts only in the last path component: in "..\DOOM" the last dot stands before the
// backslash, so there is no extension.
bool HasExtension(std::string_view name) {
  const auto slash = name.find_last_of("\\:");
  const auto dot = name.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// "C:\GAMES" + "DOOM.EXE", "C:\" + "DOOM.EXE": one backslash between.
std::string JoinDosPath(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '\\' ? dir + name : dir + '\\' + name;
}

// What a command word names in the host directory `hostDir`: itself when it
// has an extension, else the first with .COM, .EXE or .BAT, else a host
// program without one. Its DOS file name as typed (with the extension), or
// empty when there is none.
std::string CommandFileIn(const std::string& hostDir, const std::string& name) {
  const auto isFile = [&hostDir](const std::string& dosName, bool executable) {
    host::DirEntry entry;
    if (host::FindEntry(hostDir, dosName, entry) != host::Lookup::Found || entry.isDirectory) {
      return false;
    }
    // The permission is asked of the entry's host name, since the DOS name need not be spelled as
    // the file is on the host. It matters only for names without an extension, where a plain data
    // file must not pass for a command.
    return !executable || access(host::JoinHostPath(hostDir, entry.hostName).c_str(), X_OK) == 0;
  };
  if (HasExtension(name)) return isFile(name, false) ? name : std::string();
  for (const char* ext : {".COM", ".EXE", ".BAT"}) {
    if (isFile(name + ext, false)) return name + ext;
  }
  return isFile(name, true) ? name : std::string();
}

std::string OwnProgramDosPath() {
  const std::string own = host::OwnExecutablePath();
  return own.empty() ? std::string() : DosPathOf(own);
}

// Reads '%' in a batch line as COMMAND.COM does: %0..%9 are the batch file's
// parameters, %% is one %, %NAME% is an environment variable (this DOS has no
// environment, so it is empty), and a lone % that no second one follows is
// dropped.
std::string SubstituteParameters(std::string_view line, const std::vector<std::string>& params) {
  // With the parameters RUN and A, "%1 50%% %X%!" becomes "A 50% !". Inserted values go straight
  // to the output and are not scanned again, so a '%' inside a parameter stays as it is.
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      out += line[i];
      continue;
    }
    if (i + 1 == line.size()) break;
    const char next = line[i + 1];
    if (next >= '0' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '0');
      // A parameter that was not given reads as empty text, which tests such as IF "%1"=="" count
      // on.
      if (index < params.size()) out += params[index];
      ++i;
    } else if (next == '%') {
      out += '%';
      ++i;
    } else if (const auto close = line.find('%', i + 1); close != std::string_view::npos) {
      i = close;
    }
  }
  return out;
}

}  // namespace

std::string CommandInterpreter::Prompt() const { return GetCurrentDir() + ">"; }

void CommandInterpreter::RunQueuedKeys() {
  // Only the keys the program left: input that arrives meanwhile is for the
  // programs these lines start (DOOMRUN.BAT's STARTUP run), as it would be on
  // DOS, where they read the same queue after the interpreter.
  while (BiosKeysWaiting() > 0) {
    Write(Prompt());
    std::string line;
    while (BiosKeysWaiting() > 0) {
      // The low byte of a BIOS key is its character. Extended keys such as the arrows have 0 there
      // and are skipped below.
      const auto key = static_cast<char>(BiosTakeWaitingKey() & 0xFF);
      if (key == '\r') break;
      if (key == '\b') {
        if (!line.empty()) {
          line.pop_back();
          // Steps back, blanks the character and steps back again. On an empty line nothing is
          // written, so the prompt is not rubbed out.
          Write("\b \b");
        }
        continue;
      }
      if (key == 0) continue;
      line += key;
      Write(key);
    }
    // A line also ends here when the queue runs dry without Enter, and what was typed so far still
    // runs.
    WriteLn();
    RunLine(line);
  }
}

void CommandInterpreter::RunLine(std::string_view line) { Execute(std::string(line), nullptr); }

void CommandInterpreter::RunBatch(Batch batch) {
  // Each CALL runs its batch file inside the caller's: a batch file that
  // calls itself without end would use up the stack.
  if (nesting_ >= MaxBatchNesting) {
    WriteLn("Batch files nested too deeply");
    return;
  }
  ++nesting_;
  // Gives the level back on every way out, including the early return at the line limit and an
  // exception passing through.
  struct Leave {
    int& nesting;
    ~Leave() { --nesting; }
  } leave{nesting_};
  while (!batch.done && batch.next < batch.lines.size()) {
    // The count covers all batch files and is not reset, so once a called file stops here its
    // callers stop at their next line too. With a limit of 3, three lines run and the fourth
    // returns.
    if (lineLimit_ != 0 && ++linesRun_ > lineLimit_) return;
    Execute(batch.lines[batch.next++], &batch);
    // The swap waits until Execute has returned, because the handlers hold a pointer to this
    // batch. It happens in the same loop, so files that start each other without CALL use no more
    // stack or nesting. The reset is needed: a moved-from optional still holds a value and would
    // replace the new batch after its first line.
    if (chained_) {
      batch = std::move(*chained_);
      chained_.reset();
    }
  }
}

// The line is taken by value since the text below is a view into it. Labels and '@' are recognized
// before parameters are put in, so a parameter's value cannot turn a line into either. At the
// prompt, ':', '@' and '%' have no special meaning.
void CommandInterpreter::Execute(std::string raw, Batch* batch, bool substituted) {
  std::string_view text = TrimLeft(raw);
  bool quiet = false;
  if (batch != nullptr) {
    if (!text.empty() && text.front() == ':') return;  // label
    if (!text.empty() && text.front() == '@') {
      quiet = true;
      text = TrimLeft(text.substr(1));
    }
  }
  const std::string line = batch != nullptr && !substituted
                               ? SubstituteParameters(text, batch->params)
                               : std::string(text);
  if (line.empty()) return;
  if (batch != nullptr && echo_ && !quiet) WriteLn(Prompt() + line);

  std::string word;
  std::string rest;
  SplitCommand(line, word, rest);
  const std::string command = names::Fold(word);
  const std::string_view argument = TrimRight(TrimLeft(rest));

  if (command.size() == 2 && command[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(command[0]))) {
    if (argument.empty()) {
      if (dos::ChangeDrive(command[0]) != 0) WriteLn("Invalid drive");
      return;
    }
  }
  // Built-ins come before any file of the same name.
  if (const BuiltIn handler = FindBuiltIn(command)) {
    (this->*handler)({rest, argument, batch});
    return;
  }
  ExecuteExternal(word, rest, batch, false);
}

// Compares exactly, so the caller must fold the name first. The array's size has to grow with each
// new entry.
CommandInterpreter::BuiltIn CommandInterpreter::FindBuiltIn(std::string_view command) {
  struct Entry {
    std::string_view name;
    BuiltIn handler;
  };
  static constexpr std::array<Entry, 9> BuiltIns{{
      {"REM", &CommandInterpreter::Rem},
      {"CLS", &CommandInterpreter::Cls},
      {"ECHO", &CommandInterpreter::Echo},
      {"PAUSE", &CommandInterpreter::Pause},
      {"CD", &CommandInterpreter::Cd},
      {"CHDIR", &CommandInterpreter::Cd},
      {"GOTO", &CommandInterpreter::Goto},
      {"IF", &CommandInterpreter::If},
      {"CALL", &CommandInterpreter::Call},
  }};
  for (const Entry& entry : BuiltIns) {
    if (entry.name == command) return entry.handler;
  }
  return nullptr;
}

void CommandInterpreter::Rem(const Invocation&) {}

void CommandInterpreter::Cls(const Invocation&) { ClrScr(); }

void CommandInterpreter::Echo(const Invocation& line) {
  const std::string_view rest = line.rest;
  const std::string_view argument = line.argument;
  // "ECHO.hello" prints "hello", and "ECHO." alone prints an empty line instead of the echo state.
  if (!rest.empty() && rest.front() == '.') {
    WriteLn(rest.substr(1));
    return;
  }
  const std::string upper = names::Fold(argument);
  if (upper == "OFF") {
    echo_ = false;
  } else if (upper == "ON") {
    echo_ = true;
  } else if (argument.empty()) {
    WriteLn(echo_ ? "ECHO is on" : "ECHO is off");
  } else {
    // The argument is not empty here, so rest has at least the separator that substr drops. Using
    // rest keeps the trailing blanks of a typed line.
    WriteLn(TrimLeft(rest.substr(1)));
  }
}

void CommandInterpreter::Pause(const Invocation&) {
  Write("Press any key to continue . . .");
  Flush();
  // An extended key comes as 0 and then its scan code; the second read keeps that code from
  // reaching the next reader.
  if (ReadKey() == 0) ReadKey();
  WriteLn();
}

void CommandInterpreter::Cd(const Invocation& line) { ChangeDirectory(line.argument); }

// Splits its argument anew and goes straight to ExecuteExternal, so the word is looked up as a
// file or program, not as a built-in.
void CommandInterpreter::Call(const Invocation& line) {
  std::string word;
  std::string rest;
  SplitCommand(line.argument, word, rest);
  if (word.empty()) return;
  ExecuteExternal(word, rest, line.batch, true);
}

void CommandInterpreter::Goto(const Invocation& line) {
  Batch* batch = line.batch;
  if (batch == nullptr) return;
  std::string label = names::Fold(TrimLeft(line.argument));
  if (!label.empty() && label.front() == ':') label.erase(0, 1);
  if (const auto blank = label.find(' '); blank != std::string::npos) label.resize(blank);
  // The search starts at the top of the file, so jumps go backward as well as forward, and the
  // first of two equal labels wins.
  for (std::size_t i = 0; i < batch->lines.size(); ++i) {
    std::string_view candidate = TrimLeft(batch->lines[i]);
    if (candidate.empty() || candidate.front() != ':') continue;
    std::string name = names::Fold(TrimRight(candidate.substr(1)));
    if (const auto blank = name.find(' '); blank != std::string::npos) name.resize(blank);
    if (name == label) {
      // RunBatch has already moved next past the GOTO line, so this value stands and the line
      // after the label runs next.
      batch->next = i + 1;
      return;
    }
  }
  WriteLn("Label not found");
  batch->done = true;
}

void CommandInterpreter::If(const Invocation& line) {
  Batch* batch = line.batch;
  std::string_view condition = TrimLeft(line.argument);
  bool negate = false;
  // Takes the next blank-separated word and leaves the remainder in condition, which in the end is
  // the command to run.
  auto takeWord = [&condition]() {
    condition = TrimLeft(condition);
    const auto end = condition.find_first_of(" \t");
    std::string wordTaken(condition.substr(0, end));
    condition = end == std::string_view::npos ? std::string_view{} : condition.substr(end);
    return wordTaken;
  };
  std::string first = takeWord();
  if (names::Fold(first) == "NOT") {
    negate = true;
    first = takeWord();
  }
  bool holds = false;
  if (names::Fold(first) == "ERRORLEVEL") {
    const std::string number = takeWord();
    // True for this level or any higher one, so batch files test the highest first. After exit
    // code 2, both ERRORLEVEL 1 and ERRORLEVEL 2 hold.
    holds = !number.empty() && errorLevel_ >= std::atoi(number.c_str());
  } else if (names::Fold(first) == "EXIST") {
    const std::string name = takeWord();
    FindData found;
    holds = FindFirst(name, AttrAnyNonDirectory, found) == 0;
  } else if (const auto eq = first.find("=="); eq != std::string::npos) {
    // The comparison is one word without blanks and respects case: "a==A" is false, and "==" alone
    // compares two empty texts and is true.
    holds = first.substr(0, eq) == first.substr(eq + 2);
  } else {
    WriteLn("Syntax error");
    return;
  }
  // The condition's command is not echoed, nor its parameters read, a second time.
  if (holds != negate) {
    // Built by appending: "@" + text draws a false -Wrestrict from GCC 12.
    std::string command(batch != nullptr ? "@" : "");
    command += TrimLeft(condition);
    Execute(command, batch, true);
  }
}

void CommandInterpreter::ExecuteExternal(const std::string& name, const std::string& rest,
                                         Batch* batch, bool call) {
  const std::string arguments(TrimRight(TrimLeft(rest)));
  const FoundCommand where = FindCommand(name);
  const std::string& found = where.path;
  // Only a file from the current directory or a given path can take precedence over a host
  // command; one found along PATH is passed as empty.
  const bool hostCommand = HasHostCommand(name, where.alongPath ? std::string() : found);
  if (!hostCommand && !found.empty() && names::Fold(found).ends_with(".BAT")) {
    Batch next;
    next.lines = ReadBatchLines(found);
    next.params.push_back(name);
    for (auto& word : SplitArguments(arguments)) next.params.push_back(word);
    // Without CALL the caller is not resumed: RunBatch picks the new file up from chained_. At the
    // prompt there is no caller to replace, so it runs right here.
    if (batch != nullptr && !call) {
      chained_ = std::move(next);
    } else {
      RunBatch(std::move(next));
    }
    return;
  }
  const ProgramRunner run = runner_ != nullptr ? runner_ : RunProgram;
  // No DOS network driver here: the host engine plays the network game.
  const auto driver = hostCommand || !found.empty() ? std::nullopt : NetDriverOf(name);
  // The network engine is tried only for a name that is neither a host command nor a file. Without
  // an engine command in its arguments it ends as a bad command.
  const auto engine = driver ? GameEngineCommand(arguments) : std::nullopt;
  int code = 0;
  if (hostCommand) {
    code = run(name, arguments);
  } else if (!found.empty()) {
    code = run(found, arguments);
  } else if (engine) {
    code = RunNetgame(*driver, *engine, arguments);
  } else {
    WriteLn("Bad command or file name");
    return;
  }
  // A negative code means the program did not run, and IF ERRORLEVEL then still sees the previous
  // one's result.
  if (code >= 0) errorLevel_ = code;
}

CommandInterpreter::FoundCommand CommandInterpreter::FindCommand(const std::string& name) const {
  if (name.empty()) return {};
  // Each directory is looked up once, its candidates in it by name: the one
  // the word names, else the current one, then those along PATH.
  if (const auto slash = name.find_last_of("\\:"); slash != std::string::npos) {
    const std::string prefix = name.substr(0, slash + 1);  // "C:", "\", "SUB\", "C:\GAMES\"
    std::string dir = prefix;
    // "C:\GAMES\" is resolved as "C:\GAMES", but the roots "\" and "C:\" keep their backslash,
    // without which they would name something else.
    if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') dir.pop_back();
    paths::ResolvedPath there;
    // A word ending in a backslash or colon names no file. A word with a path is not looked for
    // along PATH when this fails.
    if (slash + 1 == name.size() || paths::Resolve(dir, there) != 0 || !there.isDirectory) {
      return {};
    }
    const std::string file = CommandFileIn(there.hostPath, name.substr(slash + 1));
    return {file.empty() ? std::string() : prefix + file, false};
  }
  paths::ResolvedPath here;
  const std::string current = GetCurrentDir();
  if (paths::Resolve(current, here) == 0 && here.isDirectory) {
    if (const std::string file = CommandFileIn(here.hostPath, name); !file.empty()) {
      return {JoinDosPath(current, file), false};
    }
  }
  for (const auto& hostDir : HostPathDirectories()) {
    const std::string file = CommandFileIn(hostDir, name);
    if (file.empty()) continue;
    // A PATH directory that has no DOS path is passed over, and the search goes on with the next.
    if (const std::string dosDir = DosPathOf(hostDir); !dosDir.empty()) {
      return {JoinDosPath(dosDir, file), true};
    }
  }
  // The running program answers to its own name even when neither the current directory nor PATH
  // holds it.
  if (names::Fold(name) == "QUARVEL") return {OwnProgramDosPath(), true};
  return {};
}

void CommandInterpreter::ChangeDirectory(std::string_view argument) {
  if (argument.empty()) {
    WriteLn(GetCurrentDir());
    return;
  }
  // A path on another drive only sets that drive's directory, as DOS does.
  if (argument.size() >= 2 && argument[1] == ':' && !DriveExists(argument[0])) {
    WriteLn("Invalid drive");
    return;
  }
  if (ChangeDir(argument) != 0) WriteLn("Invalid directory");
}

int RunCommandInterpreterOnQueuedKeys(int exitCode) {
  // With nothing typed ahead, no prompt appears and the program's exit code passes through
  // unchanged.
  if (BiosKeysWaiting() == 0) return exitCode;
  // The ended program's code is the starting errorlevel, so the first IF ERRORLEVEL of a queued
  // batch file tests that program.
  CommandInterpreter interpreter(exitCode);
  interpreter.RunQueuedKeys();
  Flush();
  return interpreter.ErrorLevel();
}

}  // namespace dos
