// How runs end in a real terminal (tmux, 80 x 25): input at its end, a
// STARTUP run whose parent is gone, and an engine that fails, whose output
// must stay readable.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/host_tools.h"
#include "support/stand_in.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

class EndingTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  // No network, load once, DOOM installed in the home; `doom` is a stand-in.
  void Prepare(const std::string& engineBody) const {
    std::string cfg = test::ValidConfig();
    test::PutByte(cfg, 0, 5);
    test::PutText(cfg, 448, home_.Dos());
    test::PutByte(cfg, 497, 1);
    home_.Write("QUARVEL.CFG", cfg);
    test::WriteStandIn(home_.Path() / "bin" / "doom", engineBody);
    // Named in the host configuration, it wins over the engines installed on the host.
    home_.Write("config/quarvel/host.ini",
                "[commands]\ndoom = " + (home_.Path() / "bin" / "doom").string() + "\n");
  }
  // A shell command run in the home (in a subshell) with the built program first on PATH.
  [[nodiscard]] std::string In(const std::string& command) const {
    const std::string build = fs::path(QUARVEL_BINARY).parent_path().string();
    return "(cd '" + home_.Path().string() + "' && HOME='" + home_.Path().string() +
           "' XDG_CONFIG_HOME='" + home_.Path().string() + "/config' PATH='" + build + ":" +
           home_.Path().string() + "/bin:/usr/bin:/bin' " + command + ")";
  }

  test::TempDir home_;
};

TEST_F(EndingTerminalTest, InputAtItsEndEndsEveryModeWithAMessage) {
  Prepare("echo ENGINE RAN");
  for (const char* mode : {"", "STARTUP", "/C", "/COLOR"}) {
    test::TmuxPane pane(In(std::string("quarvel ") + mode + " < /dev/null"));
    pane.ExpectGivenBack();
    const std::string text = pane.Text();
    EXPECT_NE(text.find("quarvel: standard input has ended."), std::string::npos) << mode << "\n"
                                                                                  << text;
    EXPECT_NE(text.find("EXIT=255"), std::string::npos) << mode << "\n" << text;
    EXPECT_EQ(text.find("ENGINE RAN"), std::string::npos) << mode << "\n" << text;
  }
}

// A waiting program sleeps: two seconds of waiting cost far less than a
// second of processor time (a spinning loop costs two), then input ends.
TEST_F(EndingTerminalTest, WaitingForInputThatEndsLaterDoesNotSpin) {
  Prepare("echo ENGINE RAN");
  test::TmuxPane pane(In("bash -c 'TIMEFORMAT=\"CPU=%3U+%3S\"; time (sleep 2 | quarvel STARTUP)'"));
  pane.ExpectGivenBack();
  const std::string text = pane.Text();
  ASSERT_NE(text.find("quarvel: standard input has ended."), std::string::npos) << text;
  const auto at = text.find("CPU=");
  ASSERT_NE(at, std::string::npos) << text;
  const double user = std::stod(text.substr(at + 4));
  const double system = std::stod(text.substr(text.find('+', at) + 1));
  EXPECT_LT(user + system, 1.0) << text;
}

// DOOMRUN.BAT's `quarvel STARTUP` asks its questions in the process the
// player started, not in a child of it: when that one is killed, nothing of
// Quarvel is left waiting.
TEST_F(EndingTerminalTest, TheStartupRunIsThePlayersOwnProcess) {
  Prepare("echo ENGINE RAN");
  test::TmuxPane pane(In("sh -c 'echo $$ > parent; exec quarvel'"));
  ASSERT_TRUE(pane.WaitFor("Play by yourself")) << pane.Text();
  pid_t parent = 0;
  std::ifstream(home_.Path() / "parent") >> parent;
  ASSERT_GT(parent, 0);
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    pid_t ppid = 0;
    if (stat >> pid >> name >> state >> ppid) {
      EXPECT_NE(ppid, parent) << name << " " << pid;
    }
  }
  ASSERT_EQ(kill(parent, SIGKILL), 0);
  EXPECT_TRUE(test::TmuxPane::WaitUntil([&] {
    return !fs::exists("/proc/" + std::to_string(parent));
  })) << "Quarvel still runs";
}

// The engine's error stays on the screen with the exit code named until a
// key; then the cycle goes on, and the code is the shell's.
TEST_F(EndingTerminalTest, AFailingEnginesMessageStaysReadable) {
  Prepare("echo 'W_InitFiles: no IWAD file was found'; exit 3");
  test::TmuxPane pane(In("quarvel"));
  for (const char* question :
       {"Play by yourself", "Which Episode do you want to play?",
        "Which Map do you want to warp to?", "Which skill level do you want to play?"}) {
    ASSERT_TRUE(pane.WaitFor(question)) << question << "\n" << pane.Text();
    pane.Keys("Enter");
  }
  ASSERT_TRUE(pane.WaitFor("ended with exit code 3. Press a key to continue.")) << pane.Text();
  // Drawn over at once, it would be gone now.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string text = pane.Text();
  EXPECT_NE(text.find("W_InitFiles: no IWAD file was found"), std::string::npos) << text;
  EXPECT_NE(text.find((home_.Path() / "bin" / "doom").string() + " ended with exit code 3."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("EXIT="), std::string::npos) << text;
  pane.Keys("Enter");
  pane.ExpectGivenBack();
  text = pane.Text();
  EXPECT_NE(text.find("EXIT=3"), std::string::npos) << text;
}

// An engine that crashes: the line naming it and its signal is longer than
// a row, and breaks at a blank, never inside a word.
TEST_F(EndingTerminalTest, AnEngineEndedByASignalIsNamedInWholeWords) {
  Prepare("echo ENGINE RAN");
  // The engine's folder is named so that the row's last column falls inside a word.
  const std::string tail = " was ended by signal 11 (Segmentation fault). Press a key to continue.";
  fs::path engine;
  std::string line;
  for (std::string folder = "e"; line.size() < 82 || line[79] == ' ' || line[80] == ' ';
       folder += 'e') {
    engine = home_.Path() / folder / "doom";
    line = engine.string() + tail;
  }
  test::WriteStandIn(engine, "kill -SEGV $$");
  home_.Write("config/quarvel/host.ini", "[commands]\ndoom = " + engine.string() + "\n");
  test::TmuxPane pane(In("quarvel"));
  for (const char* question :
       {"Play by yourself", "Which Episode do you want to play?",
        "Which Map do you want to warp to?", "Which skill level do you want to play?"}) {
    ASSERT_TRUE(pane.WaitFor(question)) << question << "\n" << pane.Text();
    pane.Keys("Enter");
  }
  ASSERT_TRUE(pane.WaitFor("(Segmentation fault).")) << pane.Text();
  ASSERT_TRUE(pane.WaitFor("continue.")) << pane.Text();
  const std::string text = pane.Text();
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  }
  pane.Keys("Enter");
  pane.ExpectGivenBack();
}

// Esc at the first question ends the run: the screen stays on the rows it
// was on (the blue rows below the menu hold nothing), the shell's line below.
TEST_F(EndingTerminalTest, TheLastScreenStaysWhereItWas) {
  Prepare("echo ENGINE RAN");
  test::TmuxPane pane(In("quarvel STARTUP"));
  ASSERT_TRUE(pane.WaitFor("Replay last options")) << pane.Text();
  const std::string before = pane.Text();
  pane.Keys("Escape");
  pane.ExpectGivenBack();
  const std::string after = pane.Text();
  const auto menuEnd = before.find("Replay last options");
  const auto rowEnd = before.find('\n', before.find("\xE2\x94\x94", menuEnd));
  ASSERT_NE(rowEnd, std::string::npos) << before;
  EXPECT_EQ(after.substr(0, rowEnd + 1), before.substr(0, rowEnd + 1)) << before << "\n" << after;
  EXPECT_EQ(after.substr(rowEnd + 1, 9), "EXIT=200\n") << after;
}

}  // namespace
