// The real terminal backend in an 80 x 25 tmux pane: what it shows, and the
// terminal's state after the program has ended normally or by SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/tmux_pane.h"

namespace {

using test::HaveTmux;
using test::TmuxPane;

class TerminalTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalTmuxTest, ShowsBoxesAndColoursAndGivesTheTerminalBack) {
  TmuxPane pane(PLATFORM_DEMO_BINARY);
  ASSERT_TRUE(pane.WaitFor("Press keys"));
  const std::string text = pane.Text();
  EXPECT_NE(text.find("┌───────"), std::string::npos);
  EXPECT_NE(text.find("■ Käse │"), std::string::npos);
  EXPECT_NE(text.find("┘"), std::string::npos);
  const std::string styled = pane.Styled();
  // tmux sends attributes where they change: blue from the first row, the frame yellow.
  const auto frame = styled.find("\x1b[93m┌");
  EXPECT_NE(frame, std::string::npos) << "yellow frame";
  EXPECT_LT(styled.find("\x1b[44m"), frame) << "on blue";
  EXPECT_NE(styled.find("5m"), std::string::npos) << "blinking text";

  pane.Keys("Down");
  EXPECT_TRUE(pane.WaitFor("Key: 0,80"));
  pane.Keys("F1");
  EXPECT_TRUE(pane.WaitFor("Key: 0,59"));
  pane.Keys("M-x");
  EXPECT_TRUE(pane.WaitFor("Key: 0,45"));
  pane.Keys("BSpace");
  EXPECT_TRUE(pane.WaitFor("Key: 8,14"));
  pane.Keys("Escape");
  pane.ExpectGivenBack();
  EXPECT_NE(pane.Text().find("EXIT=0"), std::string::npos);
  // The last screen stays readable, with the shell below it.
  EXPECT_NE(pane.Text().find("Goodbye."), std::string::npos);
}

TEST_F(TerminalTmuxTest, FatalErrorReportStaysReadable) {
  TmuxPane pane(PLATFORM_DEMO_BINARY);
  ASSERT_TRUE(pane.WaitFor("Press keys"));
  pane.Keys("f");
  pane.ExpectGivenBack();
  const std::string text = pane.Text();
  EXPECT_NE(text.find("Runtime error 2 (File not found) at opening DEMO.DAT."), std::string::npos);
  EXPECT_NE(text.find("EXIT=2"), std::string::npos);
}

// A tmux pane can not grow on request: the message, and nothing else, shows.
TEST_F(TerminalTmuxTest, ASmallTerminalGetsAMessageUntilItIsResized) {
  for (const auto& [columns, rows] : {std::pair{60, 20}, std::pair{80, 24}}) {
    const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
    TmuxPane pane(PLATFORM_DEMO_BINARY, columns, rows);
    ASSERT_TRUE(pane.WaitFor("at least 80 x 25")) << size;
    std::string text = pane.Text();
    text.erase(text.find_last_not_of('\n') + 1);
    EXPECT_EQ(text.substr(text.find_first_not_of('\n')),
              "This program needs a terminal of at least 80 x 25.\nThis one is " + size +
                  ": please enlarge it.");
    pane.Tmux("resize-window -x 100 -y 30");
    ASSERT_TRUE(pane.WaitFor("Press keys")) << size;
    EXPECT_EQ(pane.Text().find("at least 80 x 25"), std::string::npos);
    pane.Keys("Escape");
    pane.ExpectGivenBack();
  }
}

// The line editor waits for a key rather than polling: a resize then must be
// measured too.
TEST_F(TerminalTmuxTest, ShrinkingWhileWaitingForAKeyGetsTheMessage) {
  TmuxPane pane(UI_DEMO_BINARY);
  ASSERT_TRUE(pane.WaitFor("Single player"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Path of DOOM.EXE"));
  pane.Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(pane.WaitFor("This one is 60 x 20: please enlarge it."));
  pane.Tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(pane.WaitFor("Path of DOOM.EXE"));
  pane.Keys("Escape");
  pane.ExpectGivenBack();
}

TEST_F(TerminalTmuxTest, SigtermGivesTheTerminalBack) {
  TmuxPane pane(std::string("sh -c 'echo $$ > pid; exec ") + PLATFORM_DEMO_BINARY + "'");
  ASSERT_TRUE(pane.WaitFor("Press keys"));
  pane.Keys("h");  // a hidden cursor must come back too
  ASSERT_TRUE(pane.WaitFor("Key: 104"));
  const pid_t pid = static_cast<pid_t>(std::stol(pane.File("pid")));
  ASSERT_GT(pid, 1);
  kill(pid, SIGTERM);
  pane.ExpectGivenBack();
  EXPECT_NE(pane.Text().find("EXIT=143"), std::string::npos);
}

TEST_F(TerminalTmuxTest, InterruptAndCrashGiveTheTerminalBack) {
  struct Case {
    const char* key;
    const char* exit;
  };
  for (const Case& c : {Case{"C-c", "EXIT=130"}, Case{"a", "EXIT=134"}}) {
    // The shell survives Ctrl+C to report how the program ended.
    TmuxPane pane(std::string("trap true INT; ") + PLATFORM_DEMO_BINARY);
    ASSERT_TRUE(pane.WaitFor("Press keys"));
    pane.Keys("b");  // a block cursor must be reset too
    ASSERT_TRUE(pane.WaitFor("Key: 98"));
    pane.Keys(c.key);
    pane.ExpectGivenBack();
    EXPECT_NE(pane.Text().find(c.exit), std::string::npos) << c.key;
  }
}

}  // namespace
