// A first start of the real program in a real terminal (tmux, 80 x 25): the
// whole installation, then a plain start that reaches the launch questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/tmux_pane.h"

namespace {

TEST(TerminalInstallTest, FirstStartInstallsAndTheNextStartLaunches) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is missing";
  // An 8.3 upper-case directory: the DOS alias of a long name could change
  // while other tests add and remove directories beside it.
  const test::TempDir dir;
  // The program beside DOOM, so QUARVEL.CFG is written here; no host drives.
  const test::TmuxPane pane("cd '" + dir.Path().string() +
                            "'; printf x > DOOM.EXE; printf x > DOOM.WAD; cp '" + QUARVEL_BINARY +
                            "' quarvel; export XDG_CONFIG_HOME=\"$PWD/config\"; ./quarvel; "
                            "echo \"FIRST=$?\"; read go; ./quarvel");
  const struct {
    const char* shown;
    const char* keys;
  } answers[] = {
      {"What version of DOOM are you using?", "Enter"},
      {"What network type in Doom do you use", "Enter"},
      {"What COM port do you use?", "Enter"},
      {"to disable call waiting?", "Enter"},
      {"Where do you keep your External WADS?", "Enter"},
      {"Where do you keep your *.DEH Files?", "Enter"},
      {"re-load itself every time?", "Enter"},
      {"Quarvel Color Menu", "d"},
      {"Edit up to 9 choices", "Escape"},
      {"Thanks for trying Quarvel", "x"},
  };
  for (const auto& answer : answers) {
    ASSERT_TRUE(pane.WaitFor(answer.shown)) << answer.shown << "\n" << pane.Text();
    pane.Keys(answer.keys);
  }
  ASSERT_TRUE(pane.WaitFor("FIRST=200")) << pane.Text();
  std::error_code error;
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "quarvel.cfg", error), 558U) << pane.Text();

  // A plain start writes DOOMRUN.BAT and types "doomrun"; the batch file starts
  // the program again with STARTUP, which asks the launch questions.
  pane.Keys("Enter");
  // The launch banner's title is on none of the installation's screens.
  ASSERT_TRUE(pane.WaitFor("Quarvel v17.0")) << pane.Text();
  EXPECT_TRUE(pane.WaitFor("Which type of game do you want to play?")) << pane.Text();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "doomrun.bat"));
}

}  // namespace
