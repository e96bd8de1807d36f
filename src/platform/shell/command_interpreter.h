#pragma once
// The stand-in for COMMAND.COM: what DOS does with the keys a program leaves
// in the keyboard queue when it ends, and the batch files they start.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class CommandInterpreter {
 public:
  explicit CommandInterpreter(int errorLevel = 0) : errorLevel_(errorLevel) {}

  // Reads typed command lines from the BIOS keyboard queue, echoing them at
  // the prompt, and runs each one, until the queue is empty.
  void RunQueuedKeys();
  // Runs one command line as if typed at the prompt.
  void RunLine(std::string_view line);
  [[nodiscard]] int ErrorLevel() const { return errorLevel_; }

  // How external programs run: RunProgram, unless a test or a fuzz target
  // stands in for it. The result is the exit code, or negative when the
  // program did not run.
  using ProgramRunner = int (*)(std::string_view program, std::string_view arguments);
  void SetProgramRunner(ProgramRunner runner) { runner_ = runner; }
  // Ends all batch files after this many batch lines in all (0: never), so
  // that a fuzz target's endless batch loop ends.
  void LimitBatchLines(std::size_t lines) { lineLimit_ = lines; }

 private:
  struct Batch {
    std::vector<std::string> lines;
    std::vector<std::string> params;  // %0..%9
    std::size_t next = 0;
    bool done = false;
  };

  // What a built-in command gets of its line.
  struct Invocation {
    std::string_view rest;      // the line after the command word, as typed
    std::string_view argument;  // rest without its leading and trailing blanks
    Batch* batch;               // the batch file running it, or null at the prompt
  };
  using BuiltIn = void (CommandInterpreter::*)(const Invocation&);
  // The handler of a built-in command (its name folded to upper case), or null.
  static BuiltIn FindBuiltIn(std::string_view command);

  // `substituted`: the batch file's parameters are already in the line.
  void Execute(std::string line, Batch* batch, bool substituted = false);
  void Rem(const Invocation& line);
  void Cls(const Invocation& line);
  void Echo(const Invocation& line);
  void Pause(const Invocation& line);
  void Cd(const Invocation& line);
  void Goto(const Invocation& line);
  void If(const Invocation& line);
  void Call(const Invocation& line);
  void RunBatch(Batch batch);
  void ExecuteExternal(const std::string& name, const std::string& rest, Batch* batch, bool call);
  // Where a command word is found: the current directory (or the path it
  // names), then along PATH; `path` is empty when it is nowhere.
  struct FoundCommand {
    std::string path;
    bool alongPath = false;
  };
  FoundCommand FindCommand(const std::string& name) const;
  std::string Prompt() const;
  void ChangeDirectory(std::string_view argument);

  int errorLevel_;
  ProgramRunner runner_ = nullptr;  // null: RunProgram
  std::size_t lineLimit_ = 0;
  std::size_t linesRun_ = 0;
  static constexpr int MaxBatchNesting = 64;  // batch files running inside one another
  int nesting_ = 0;
  bool echo_ = true;
  std::optional<Batch> chained_;  // a batch file started without CALL replaces its caller
};

// The host entry's hand-over: after the program ended with `exitCode`, run
// whatever it left in the keyboard queue. Returns the final errorlevel.
int RunCommandInterpreterOnQueuedKeys(int exitCode);

}  // namespace dos
