// `quarvel /C` in a real terminal (tmux) answering "Where is DOOM.EXE
// located?" the way a Linux player does: with ~/doom, then with a blank
// folder. Each answer is stored as a full DOS path, and the launch batch
// then starts DOOM in that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/stand_in.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

TEST(TypedFoldersTerminal, TildeAndBlankAnswersLaunchInThatFolder) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is missing";
  const test::TempDir dir;
  dir.Write("home/doom/DOOM.WAD", "x");
  dir.Write("game/DOOM.WAD", "x");
  fs::create_directories(dir.Path() / "bin");
  fs::copy_file(QUARVEL_BINARY, dir.Path() / "bin" / "quarvel");
  const fs::path record = dir.Path() / "engine-dirs";
  test::WriteStandIn(dir.Path() / "engine", test::RecordDirectory(record));
  dir.Write("home/.config/quarvel/host.ini",
            "[commands]\ndoom = " + (dir.Path() / "engine").string() + "\n");
  const test::TmuxPane pane("cd '" + (dir.Path() / "game").string() +
                            "' && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" +
                            (dir.Path() / "home").string() + "' PATH='" +
                            (dir.Path() / "bin").string() +
                            ":/usr/bin:/bin' sh -c 'for answer in 1 2; do quarvel /C; "
                            "quarvel; echo PLAYED=$answer; read go; done'");
  // The first answer types ~/doom; the second clears the offered one.
  for (const char* answer : {"'~/doom'", "-N 60 BSpace"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(pane.WaitFor("Where is DOOM.EXE located?")) << pane.Text();
    pane.Keys(answer);
    pane.Keys("Enter");
    pane.Answer({{"What version of DOOM are you using?", "Enter"}});
    pane.Answer(test::AloneInstallAnswers());
    pane.Answer({{"Play by yourself", "Enter"},
                 {"Which Episode do you want to play?", "Enter"},
                 {"Which Map do you want to warp to?", "Enter"},
                 {"Which skill level do you want to play?", "Enter"}});
    ASSERT_TRUE(pane.WaitFor(answer[0] == '\'' ? "PLAYED=1" : "PLAYED=2")) << pane.Text();
    const std::string batch = dir.Read("game/doomtmp.bat");
    const std::string doomDir =
        answer[0] == '\'' ? dir.Dos() + "\\HOME\\DOOM" : dir.Dos() + "\\GAME";
    EXPECT_NE(batch.find("\r\nC:\r\nCD " + doomDir + "\r\ndoom -episode 1 -skill 4"),
              std::string::npos)
        << batch;
    pane.Keys("Enter");
  }
  EXPECT_EQ(dir.Read("engine-dirs"),
            (dir.Path() / "home" / "doom").string() + "\n" + (dir.Path() / "game").string() + "\n");
}

}  // namespace
