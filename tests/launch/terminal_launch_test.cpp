// A STARTUP run of the real program in a real terminal (tmux, 80 x 25): it
// asks the launch questions and leaves a DOOMTMP.BAT behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "setup/config_bytes.h"
#include "support/harness.h"

namespace {

// No network, registered DOOM v1.666 installed in the test's directory.
std::string PreparedConfig(const std::string& doomDir) {
  std::string cfg = test::ValidConfig();
  test::PutByte(cfg, 0, 5);  // never network
  // The directory comes back in the CD line of the batch, which the test checks.
  test::PutText(cfg, 448, doomDir);
  return cfg;
}

// Drives the program through a tmux server of its own: Tmux sends commands, Screen reads the pane,
// and WaitFor polls Screen.
class TerminalLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
    // The process id keeps test processes that run at the same time on separate servers.
    socket_ = "quarvel-wizard-" + std::to_string(getpid());
  }
  void TearDown() override {
    // Runs after a failed assertion too, so no server is left behind. After a skip the name is
    // empty and there is nothing to end.
    if (!socket_.empty()) Tmux("kill-server >/dev/null 2>&1");
  }

  int Tmux(const std::string& args) const {
    return std::system(("tmux -L " + socket_ + " " + args).c_str());
  }
  std::string Screen() const {
    std::string out;
    FILE* pipe = popen(("tmux -L " + socket_ + " capture-pane -p -t wizard").c_str(), "r");
    // Empty text counts as "not there yet" in WaitFor, which then tries again.
    if (pipe == nullptr) return out;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
    pclose(pipe);
    return out;
  }
  // Waits (a bounded while) until the text is on the terminal.
  bool WaitFor(const std::string& text) const {
    // 200 rounds of 50 ms give about ten seconds, plus the time the tmux calls take.
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string socket_;
};

TEST_F(TerminalLaunchTest, StartupRunAsksTheQuestionsAndWritesTheLaunchBatch) {
  test::TempDir dir;
  dir.Write("QUARVEL.CFG", PreparedConfig(dir.Dos()));
  // The single quotes pass the whole line to tmux as one argument, so $? is expanded by the shell
  // in the pane, after the program has ended.
  const std::string command = std::string("'") + QUARVEL_BINARY + " STARTUP; echo $? > exit.txt'";
  ASSERT_EQ(
      Tmux("new-session -d -s wizard -x 80 -y 25 -c '" + dir.Path().string() + "' " + command), 0);

  const char* questions[] = {"Play by yourself", "Which Episode do you want to play?",
                             "Which Map do you want to warp to?",
                             "Which skill level do you want to play?"};
  for (const char* question : questions) {
    // Each Enter waits for its question, so that no key is sent ahead of it.
    ASSERT_TRUE(WaitFor(question)) << question << "\n" << Screen();
    Tmux("send-keys -t wizard Enter");
  }
  // The session closes with its command, so the exit code is taken from a file and not from the
  // screen.
  for (int i = 0; i < 200 && !dir.Exists("exit.txt"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(dir.Exists("exit.txt")) << Screen();
  EXPECT_EQ(dir.Read("exit.txt"), "0\n");
  const std::string batch = dir.Read("doomtmp.bat");
  // Enter alone accepts what each question offers first, which comes to episode 1 and skill 4.
  EXPECT_NE(batch.find("\r\ndoom -episode 1 -skill 4\r\n"), std::string::npos) << batch;
  EXPECT_NE(batch.find("\r\nCD " + dir.Dos() + "\r\n"), std::string::npos) << batch;
}

}  // namespace
