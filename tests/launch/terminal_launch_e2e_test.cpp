// A STARTUP run of the real program in a real terminal (tmux, 80 x 25): it
// asks the launch questions and leaves a DOOMTMP.BAT behind.
#include <gtest/gtest.h>

#include <string>

#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/tmux_pane.h"

namespace {

// No network, registered DOOM v1.666 installed in the test's directory.
std::string PreparedConfig(const std::string& doomDir) {
  std::string cfg = test::ValidConfig();
  test::PutByte(cfg, 0, 5);  // never network
  test::PutText(cfg, 448, doomDir);
  return cfg;
}

class TerminalLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalLaunchTest, StartupRunAsksTheQuestionsAndWritesTheLaunchBatch) {
  test::TempDir dir;
  dir.Write("QUARVEL.CFG", PreparedConfig(dir.Dos()));
  test::TmuxPane pane("(cd '" + dir.Path().string() + "' && " + QUARVEL_BINARY + " STARTUP)");

  const char* questions[] = {"Play by yourself", "Which Episode do you want to play?",
                             "Which Map do you want to warp to?",
                             "Which skill level do you want to play?"};
  for (const char* question : questions) {
    ASSERT_TRUE(pane.WaitFor(question)) << question << "\n" << pane.Text();
    pane.Keys("Enter");
  }
  pane.ExpectGivenBack();
  EXPECT_NE(pane.Text().find("EXIT=0"), std::string::npos) << pane.Text();
  const std::string batch = dir.Read("doomtmp.bat");
  EXPECT_NE(batch.find("\r\ndoom -episode 1 -skill 4\r\n"), std::string::npos) << batch;
  EXPECT_NE(batch.find("\r\nCD " + dir.Dos() + "\r\n"), std::string::npos) << batch;
}

}  // namespace
