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

 private:
  struct Batch {
    std::vector<std::string> lines;
    std::vector<std::string> params;  // %0..%9
    std::size_t next = 0;
    bool done = false;
  };

  void Execute(std::string line, Batch* batch);
  void Goto(std::string_view argument, Batch* batch);
  void If(std::string_view argument, Batch* batch);
  void RunBatch(Batch batch);
  void ExecuteExternal(const std::string& name, const std::string& rest, Batch* batch, bool call);
  std::string FindCommand(const std::string& name) const;
  std::string Prompt() const;
  void ChangeDirectory(std::string_view argument);

  int errorLevel_;
  bool echo_ = true;
  std::optional<Batch> chained_;  // a batch file started without CALL replaces its caller
};

// The host entry's hand-over: after the program ended with `exitCode`, run
// whatever it left in the keyboard queue. Returns the final errorlevel.
int RunCommandInterpreterOnQueuedKeys(int exitCode);

}  // namespace dos
