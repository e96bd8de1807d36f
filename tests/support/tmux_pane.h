#pragma once
// An 80 x 25 tmux pane running a command under sh, for the terminal tests:
// what the pane shows, keys sent to it, and the terminal's state afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/host_tools.h"

namespace test {

inline bool HaveTmux() { return HaveCommand("tmux"); }

// The install wizard's questions after the DOOM version, answered as a player
// who never networks and takes what is offered.
inline std::vector<std::pair<std::string, std::string>> AloneInstallAnswers() {
  return {{"What network type in Doom do you use", "End Enter"},
          {"Where do you keep your External WADS?", "Enter"},
          {"Where do you keep your *.DEH Files?", "Enter"},
          {"re-load itself every time?", "Enter"},
          {"Quarvel Color Menu", "d"},
          {"Thanks for trying Quarvel", "x"}};
}

class TmuxPane {
 public:
  explicit TmuxPane(const std::string& shellCommand, int columns = 80, int rows = 25) {
    static int counter = 0;
    socket_ = "quarvel-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    dir_ = std::filesystem::temp_directory_path() / socket_;
    std::filesystem::create_directories(dir_);
    const std::string script = dir_ / "run.sh";
    std::ofstream(script) << "cd '" << dir_.string() << "'\n"
                          << "stty -g > before\n"
                          << shellCommand << "\n"
                          << "echo \"EXIT=$?\"\n"
                          << "stty -g > after\n"
                          << "exec sleep 600\n";
    Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " +
         std::to_string(rows) + " 'sh " + script + "'");
  }
  ~TmuxPane() {
    Tmux("kill-server");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string Tmux(const std::string& arguments) const {
    return Capture("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
  }
  std::string Text() const { return Tmux("capture-pane -p"); }
  std::string Styled() const { return Tmux("capture-pane -e -p"); }
  std::string Flag(const std::string& name) const {
    return Tmux("display-message -p '#{" + name + "}'");
  }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
  // Polls until the condition holds; false after 20 s. The bound is for a
  // busy machine (the tests run in parallel, some under the sanitizers).
  template <typename Condition>
  static bool WaitUntil(const Condition& condition) {
    for (int i = 0; i < 400; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitFor(const std::string& text) const {
    return WaitUntil([&] { return Text().find(text) != std::string::npos; });
  }
  // Answers questions in order: waits for each one's text, then types its keys.
  void Answer(const std::vector<std::pair<std::string, std::string>>& answers) const {
    for (const auto& [shown, keys] : answers) {
      ASSERT_TRUE(WaitFor(shown)) << shown << "\n" << Text();
      Keys(keys);
    }
  }
  std::string File(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::string line;
    std::getline(in, line);
    return line;
  }
  [[nodiscard]] const std::filesystem::path& Dir() const { return dir_; }

  // The terminal is as it was before: modes, cursor, colours.
  void ExpectGivenBack() const {
    ASSERT_TRUE(WaitFor("EXIT="));
    WaitUntil([&] { return !File("after").empty(); });
    EXPECT_EQ(File("after"), File("before"));
    EXPECT_EQ(Flag("cursor_flag"), "1\n");
    EXPECT_EQ(Flag("alternate_on"), "0\n");
    EXPECT_EQ(Flag("keypad_cursor_flag"), "0\n");
    EXPECT_EQ(Flag("mouse_any_flag"), "0\n");
    EXPECT_EQ(Flag("insert_flag"), "0\n");
    // The shell's line after the program is in the default colours.
    const std::string styled = Styled();
    const auto at = styled.find("EXIT=");
    ASSERT_NE(at, std::string::npos);
    const auto lineStart = styled.rfind('\n', at);
    const std::string before = styled.substr(lineStart + 1, at - lineStart - 1);
    EXPECT_TRUE(before.empty() || before == "\x1b[39m\x1b[49m" || before == "\x1b[0m")
        << testing::PrintToString(before);
  }

 private:
  std::string socket_;
  std::filesystem::path dir_;
};

}  // namespace test
