// Installed where the player cannot write (as in /usr/local/bin): the
// program's own folder, as the DOS program sees it, is the per-user folder,
// so QUARVEL.CFG and the colour file are written there and found again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/host_tools.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

TEST(UnwritableInstall, ConfigurationAndColoursLiveInThePerUserFolder) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is missing";
  // The installation the first start finds: Chocolate Doom with Freedoom.
  if ((access("/usr/games/chocolate-doom", X_OK) != 0 &&
       access("/usr/bin/chocolate-doom", X_OK) != 0) ||
      !fs::exists("/usr/share/games/doom/freedoom1.wad")) {
    GTEST_SKIP() << "chocolate-doom or freedoom is missing";
  }
  // The player is not the owner of the install folder: as root, the tests
  // play as nobody; otherwise the folder is made read-only.
  const bool root = geteuid() == 0;
  if (root && !test::HaveCommand("setpriv")) GTEST_SKIP() << "setpriv is missing";
  const test::TempDir dir;
  fs::create_directories(dir.Path() / "usr" / "bin");
  fs::create_directories(dir.Path() / "home");
  fs::create_directories(dir.Path() / "start");
  fs::copy_file(QUARVEL_BINARY, dir.Path() / "usr" / "bin" / "quarvel");
  chmod(dir.Path().c_str(), 0755);
  std::string player;
  if (root) {
    for (const char* mine : {"home", "start"}) {
      ASSERT_EQ(chown((dir.Path() / mine).c_str(), 65534, 65534), 0);
    }
    player = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  } else {
    chmod((dir.Path() / "usr" / "bin").c_str(), 0555);
  }
  const test::TmuxPane pane("cd '" + (dir.Path() / "start").string() + "' && " + player +
                            "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" +
                            (dir.Path() / "home").string() + "' PATH='" +
                            (dir.Path() / "usr" / "bin").string() +
                            ":/usr/bin:/bin' sh -c 'quarvel; echo FIRST=$?; read go; quarvel "
                            "/COLOR; echo COLOR=$?; read go; quarvel'");
  pane.Answer({{"What version of DOOM are you using?", "Enter"}});
  pane.Answer(test::AloneInstallAnswers());
  pane.Answer({{"FIRST=200", "Enter"},
               {"Reset colors Foreground color", "F S"},
               {"Save", "Q"},
               // The shell's read, not the colour editor, takes this Enter.
               {"COLOR=0", "Enter"}});
  // The configuration is found again: the launch questions, not the install.
  EXPECT_TRUE(pane.WaitFor("Play by yourself")) << pane.Text();
  const fs::path folder = dir.Path() / "home" / ".local" / "share" / "quarvel";
  std::error_code error;
  EXPECT_EQ(fs::file_size(folder / "quarvel.cfg", error), 558U);
  EXPECT_EQ(fs::file_size(folder / "doom" / "quarvel.clr", error), 9U);
  EXPECT_EQ(test::Capture("od -An -tx1 -N1 '" + (folder / "doom" / "quarvel.clr").string() + "'"),
            " 11\n");  // slot 1 with its foreground one step up
  EXPECT_FALSE(fs::exists(dir.Path() / "usr" / "bin" / "quarvel.cfg"));
  chmod((dir.Path() / "usr" / "bin").c_str(), 0755);
}

}  // namespace
