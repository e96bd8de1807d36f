// A Linux player's first starts in a real terminal (tmux, 80 x 25), with no
// configuration anywhere: the installed engine (Chocolate Doom) and IWADs
// (Freedoom) are found, Enter answers the questions, and a plain start runs
// the game, headless (SDL's dummy drivers).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/harness.h"
#include "support/host_tools.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

const char* const Freedoom1 = "/usr/share/games/doom/freedoom1.wad";
const char* const Freedoom2 = "/usr/share/games/doom/freedoom2.wad";

// Chocolate Doom where the program's PATH (below) or /usr/games has it.
std::string InstalledGame() {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/games"}) {
    const std::string path = std::string(dir) + "/chocolate-doom";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

class HostGamesTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    if (InstalledGame().empty() || !fs::exists(Freedoom1) || !fs::exists(Freedoom2)) {
      GTEST_SKIP() << "chocolate-doom or freedoom is missing";
    }
  }
  void TearDown() override {
    // The game runs until it is ended: by its process id, as it was started here.
    if (pane_ == nullptr) return;
    const pid_t shell = std::stoi(pane_->Flag("pane_pid"));
    for (pid_t pid : test::DescendantsOf(shell)) {
      if (test::CommandOf(pid) == "chocolate-doom") kill(pid, SIGTERM);
    }
    pane_.reset();
  }

  // The program installed in bin/ (so it keeps QUARVEL.CFG there), started
  // twice in `folder` by a shell with a fresh home and nothing configured.
  // All of it in an 8.3 directory: the DOS alias of a long name shifts as
  // other tests add and remove directories beside it.
  // `display`: what tells SDL where to draw, SDL's dummy driver by default.
  void Start(const std::string& prepareFolder,
             const std::string& display = "SDL_VIDEODRIVER=dummy") {
    const std::string command =
        "cd '" + dir_.Path().string() + "' && mkdir -p home bin folder && cp '" +
        std::string(QUARVEL_BINARY) + "' bin/quarvel && top=$PWD && cd folder && " + prepareFolder +
        " env -u DOOMWADDIR -u DOOMWADPATH -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=\"$top/home\""
        " PATH=\"$top/bin:/usr/bin:/bin\" " +
        display +
        " SDL_AUDIODRIVER=dummy"
        " sh -c 'quarvel; echo FIRST=$?; read go; quarvel'";
    pane_ = std::make_unique<test::TmuxPane>(command);
  }
  // The engine that runs below the pane's shell, with its arguments.
  [[nodiscard]] std::string EngineCommandLine() const {
    const pid_t shell = std::stoi(pane_->Flag("pane_pid"));
    std::string cmdline;
    test::TmuxPane::WaitUntil([&] {
      for (pid_t pid : test::DescendantsOf(shell)) {
        if (test::CommandOf(pid) != "chocolate-doom") continue;
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
        cmdline.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (char& c : cmdline) c = c == '\0' ? ' ' : c;
        return true;
      }
      return false;
    });
    return cmdline;
  }
  [[nodiscard]] fs::path DoomFolder() const {
    return dir_.Path() / "home" / ".local" / "share" / "quarvel" / "doom";
  }

  test::TempDir dir_;
  std::unique_ptr<test::TmuxPane> pane_;
};

TEST_F(HostGamesTerminal, FirstStartInAnEmptyFolderThenAPlainStartRunsTheGame) {
  Start("");
  pane_->Answer({{"What version of DOOM are you using?", "Enter"}});
  pane_->Answer(test::AloneInstallAnswers());
  pane_->Answer({{"FIRST=200", "Enter"},
                 {"Play by yourself", "Enter"},
                 {"Which Episode do you want to play?", "Enter"},
                 {"Which Map do you want to warp to?", "Enter"},
                 {"Which skill level do you want to play?", "Enter"}});
  EXPECT_TRUE(pane_->WaitFor("startskill 3  deathmatch: 0  startmap: 1  startepisode: 1"))
      << pane_->Text();
  EXPECT_EQ(EngineCommandLine(),
            InstalledGame() + " -iwad " + std::string(Freedoom1) + " -episode 1 -skill 4 ");
  // Nothing was written where the player started; Quarvel's files are its own.
  EXPECT_TRUE(fs::is_empty(dir_.Path() / "folder"));
  EXPECT_EQ(fs::file_size(dir_.Path() / "bin" / "quarvel.cfg"), 558U);
  EXPECT_EQ(fs::read_symlink(DoomFolder() / "DOOM.WAD"), Freedoom1);
  EXPECT_TRUE(fs::exists(DoomFolder() / "doomtmp.bat"));
}

TEST_F(HostGamesTerminal, AFolderHoldingOnlyFreedoom2SetsUpDoomTwoAndMapThreeIsMap03) {
  Start("ln -s " + std::string(Freedoom2) + " freedoom2.wad &&");
  // DOOM II: no version question, and map ranges in place of episodes.
  pane_->Answer(test::AloneInstallAnswers());
  pane_->Answer({{"FIRST=200", "Enter"},
                 {"Play by yourself", "Enter"},
                 {"Where is the map you want to play?", "Enter"},
                 {"Which Map do you want to warp to?", "Down Down Enter"},
                 {"Which skill level do you want to play?", "Enter"}});
  EXPECT_TRUE(pane_->WaitFor("startmap: 3")) << pane_->Text();
  const std::string folderIwad = (dir_.Path() / "folder" / "freedoom2.wad").string();
  EXPECT_EQ(EngineCommandLine(), InstalledGame() + " -iwad " + folderIwad + " -warp 3 -skill 4 ");
  EXPECT_FALSE(fs::exists(DoomFolder() / "DOOM.EXE"));
  EXPECT_EQ(fs::read_symlink(DoomFolder() / "DOOM2.WAD"), folderIwad);
}

// Over ssh, or on a text console: no engine starts where nobody would see it.
TEST_F(HostGamesTerminal, WithoutADisplayTheGameSaysSoAndStartsNothing) {
  Start("", "DISPLAY= WAYLAND_DISPLAY= WAYLAND_SOCKET= SDL_VIDEODRIVER= SDL_VIDEO_DRIVER=");
  pane_->Answer({{"What version of DOOM are you using?", "Enter"}});
  pane_->Answer(test::AloneInstallAnswers());
  pane_->Answer({{"FIRST=200", "Enter"},
                 {"Play by yourself", "Enter"},
                 {"Which Episode do you want to play?", "Enter"},
                 {"Which Map do you want to warp to?", "Enter"},
                 {"Which skill level do you want to play?", "Enter"}});
  ASSERT_TRUE(pane_->WaitFor("EXIT=")) << pane_->Text();
  const std::string text = pane_->Text();
  EXPECT_NE(
      text.find("chocolate-doom not started: no graphical display (no DISPLAY, WAYLAND_DISPLAY)."),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("EXIT=1\n"), std::string::npos) << text;
  const pid_t shell = std::stoi(pane_->Flag("pane_pid"));
  for (pid_t pid : test::DescendantsOf(shell)) EXPECT_NE(test::CommandOf(pid), "chocolate-doom");
}

}  // namespace
