// The DOOM folder through the whole cycle, in a real terminal (tmux, 80 x
// 25) with a fresh home: which program a DOOM folder plays, the reloading
// DOOMRUN.BAT in a DOOM folder of host files (and in one the player can not
// write), `quarvel /C` pointed at a folder of the player's own, the title
// picture of the start folder, and the messages for a missing IWAD or
// engine. The engine found on the host is a recording stand-in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/host_tools.h"
#include "support/pcx_fixture.h"
#include "support/pwad_builder.h"
#include "support/stand_in.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

std::string DoomIwad() { return test::MakeIwad({{"E1M1", ""}, {"E2M1", ""}}); }
std::string Doom2Iwad() { return test::MakeIwad({{"MAP01", ""}}); }

class DoomFolderTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    for (const char* dir : {"home", "bin", "folder", "log"}) fs::create_directories(Path(dir));
    fs::copy_file(QUARVEL_BINARY, Path("bin/quarvel"));
    chmod(dir_.Path().c_str(), 0755);
    // The engine the host holds: first on PATH, so discovery takes it.
    test::WriteStandIn(Path("bin/chocolate-doom"), Recorder("engine"));
  }

  [[nodiscard]] fs::path Path(const std::string& relative) const { return dir_.Path() / relative; }
  // The DOS path of a folder of the test (their names are all 8.3).
  [[nodiscard]] std::string Dos(const std::string& relative) const {
    std::string dos = dir_.Dos() + "\\" + relative;
    for (char& c : dos) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    return dos;
  }
  // Shell code that logs its arguments and folder to log/<name>, a line each.
  [[nodiscard]] std::string Recorder(const std::string& name) const {
    return "echo \"$*\" >> '" + Path("log/" + name).string() + "'; pwd >> '" +
           Path("log/" + name + "-dirs").string() + "'";
  }
  [[nodiscard]] std::string Logged(const std::string& name) const {
    return dir_.Read("log/" + name);
  }
  // A host program of the player's, named `doom`, in the folder.
  void PlayersDoom(const std::string& folder) const {
    test::WriteStandIn(Path(folder + "/doom"), Recorder("players-doom"));
  }
  // QUARVEL.CFG beside the program: playing DOOM alone, DOOM in `doomDir`,
  // loaded once or reloading.
  void Configured(const std::string& doomDir, bool reloading) const {
    std::string cfg = test::ValidConfig();
    test::PutByte(cfg, 0, 5);
    test::PutByte(cfg, 1, 5);
    test::PutByte(cfg, 23, 3);
    test::PutText(cfg, 24, "");
    test::PutText(cfg, 448, doomDir);
    test::PutByte(cfg, 497, reloading ? 2 : 1);
    dir_.Write("bin/quarvel.cfg", cfg);
  }

  // Runs the shell commands in folder/ with the fresh home and the test's
  // PATH; `player` goes before the environment (another user, a namespace).
  void Start(const std::string& commands, const std::string& player = "") {
    pane_ = std::make_unique<test::TmuxPane>(
        "cd '" + Path("folder").string() + "' && " + player +
        "env -u DOOMWADDIR -u DOOMWADPATH -u XDG_DATA_HOME -u XDG_CONFIG_HOME"
        " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME='" +
        Path("home").string() + "' PATH='" + Path("bin").string() + ":/usr/bin:/bin' sh -c '" +
        commands + "'");
  }
  void AnswerTheLaunchQuestions() const {
    pane_->Answer({{"Play by yourself", "Enter"},
                   {"Which Episode do you want to play?", "Enter"},
                   {"Which Map do you want to warp to?", "Enter"},
                   {"Which skill level do you want to play?", "Enter"}});
  }
  [[nodiscard]] fs::path OwnDoomFolder() const { return Path("home/.local/share/quarvel/doom"); }

  test::TempDir dir_;
  std::unique_ptr<test::TmuxPane> pane_;
};

// What the current folder holds comes before the engine found on the host:
// a DOOM folder's own `doom` plays, as it is.
TEST_F(DoomFolderTerminal, ADoomFoldersOwnProgramPlaysInsteadOfTheFoundEngine) {
  dir_.Write("folder/DOOM.WAD", DoomIwad());
  PlayersDoom("folder");
  Start("quarvel; echo FIRST=$?; read go; quarvel; echo SECOND=$?");
  pane_->Answer(
      {{"Where is DOOM.EXE located?", "Enter"}, {"What version of DOOM are you using?", "Enter"}});
  pane_->Answer(test::AloneInstallAnswers());
  pane_->Answer({{"FIRST=200", "Enter"}});
  AnswerTheLaunchQuestions();
  ASSERT_TRUE(pane_->WaitFor("SECOND=0")) << pane_->Text();
  EXPECT_EQ(Logged("players-doom"), "-episode 1 -skill 4\n");
  EXPECT_EQ(Logged("engine"), "");
}

// The reloading DOOMRUN.BAT goes on in DOOM's folder, although it holds none
// of DOOM's files under their DOS names: the STARTUP run works where it is
// started and writes its DOOMTMP.BAT there.
TEST_F(DoomFolderTerminal, ReloadingComesBackToTheQuestionsInAFolderOfHostFiles) {
  fs::create_directories(Path("doomx"));
  PlayersDoom("doomx");
  Configured(Dos("doomx"), true);
  Start("quarvel; echo CODE=$?");
  AnswerTheLaunchQuestions();
  pane_->Answer({{"Re-Loading Quarvel now.", "Enter"}});
  AnswerTheLaunchQuestions();
  pane_->Answer({{"Re-Loading Quarvel now.", "Enter"}, {"Play by yourself", "Escape"}});
  ASSERT_TRUE(pane_->WaitFor("CODE=200")) << pane_->Text();
  EXPECT_EQ(Logged("players-doom"), "-episode 1 -skill 4\n-episode 1 -skill 4\n");
  EXPECT_EQ(Logged("players-doom-dirs"),
            Path("doomx").string() + "\n" + Path("doomx").string() + "\n");
  EXPECT_TRUE(dir_.Exists("doomx/doomtmp.bat"));
  EXPECT_EQ(pane_->Text().find("Bad command or file name"), std::string::npos);
}

// DOOM's folder the player can not write can not hold the next DOOMTMP.BAT:
// after the game the STARTUP run says so before any question, and the cycle
// ends at the key.
TEST_F(DoomFolderTerminal, ReloadingInAFolderThePlayerCanNotWriteSaysSoAndEnds) {
  const bool root = geteuid() == 0;
  if (root && !test::HaveCommand("setpriv")) GTEST_SKIP() << "setpriv is missing";
  fs::create_directories(Path("doomx"));
  PlayersDoom("doomx");
  chmod(Path("log").c_str(), 0777);
  Configured(Dos("doomx"), true);
  std::string player;
  if (root) {
    // The player is nobody; DOOM's folder stays root's.
    for (const char* mine : {"home", "bin", "folder", "bin/quarvel.cfg"}) {
      ASSERT_EQ(chown(Path(mine).c_str(), 65534, 65534), 0);
    }
    player = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  } else {
    chmod(Path("doomx").c_str(), 0555);
  }
  Start("quarvel; echo CODE=$?", player);
  AnswerTheLaunchQuestions();
  pane_->Answer({{"Re-Loading Quarvel now.", "Enter"},
                 {"Quarvel can not load itself back in " + Dos("doomx"), "Enter"}});
  ASSERT_TRUE(pane_->WaitFor("CODE=200")) << pane_->Text();
  EXPECT_EQ(Logged("players-doom"), "-episode 1 -skill 4\n");
  EXPECT_EQ(pane_->Text().find("Bad command or file name"), std::string::npos);
  chmod(Path("doomx").c_str(), 0755);
}

// `quarvel /C` in a folder of no DOOM files runs in Quarvel's own DOOM folder,
// and still asks where DOOM is: a host path of the player's folder is taken,
// and the game is played with that folder's DOOM.WAD.
TEST_F(DoomFolderTerminal, ReconfiguringAsksWhereDoomIsAndPlaysThatFoldersWad) {
  dir_.Write("home/doomx/DOOM.WAD", DoomIwad());
  Start("quarvel /C; echo FIRST=$?; read go; quarvel; echo SECOND=$?");
  pane_->Answer({{"Where is DOOM.EXE located?", "'~/doomx' Enter"},
                 {"What version of DOOM are you using?", "Enter"}});
  pane_->Answer(test::AloneInstallAnswers());
  pane_->Answer({{"FIRST=200", "Enter"}});
  AnswerTheLaunchQuestions();
  ASSERT_TRUE(pane_->WaitFor("SECOND=0")) << pane_->Text();
  const std::string doomx = Path("home/doomx").string();
  EXPECT_EQ(Logged("engine"), "-iwad " + doomx + "/DOOM.WAD -episode 1 -skill 4\n");
  EXPECT_EQ(Logged("engine-dirs"), doomx + "\n");
}

// The title picture of the folder the player starts in is shown, although
// the install wizard runs in Quarvel's own DOOM folder.
TEST_F(DoomFolderTerminal, TheStartFoldersTitlePictureIsShown) {
  std::string palette(768, '\0');
  palette[3] = static_cast<char>(255);  // colour 1: red
  dir_.Write("folder/Quarvel.pcx",
             test::PcxFile(test::PcxFields{}, test::Runs(320 * 200, 1)) + "\x0c" + palette);
  Start("quarvel; echo FIRST=$?");
  ASSERT_TRUE(test::TmuxPane::WaitUntil([&] {
    return pane_->Styled().find("\x1b[48;5;196m") != std::string::npos;
  })) << pane_->Styled();
  EXPECT_EQ(pane_->Text().find("You are now installing Quarvel"), std::string::npos);
  pane_->Keys("Enter");
  EXPECT_TRUE(pane_->WaitFor("You are now installing Quarvel")) << pane_->Text();
}

// After a set-up for DOOM, a folder holding only DOOM II's IWAD has no IWAD
// for DOOM: the engine does not start without it, and the player reads which
// IWAD is missing and how to set up the other game.
TEST_F(DoomFolderTerminal, NoEngineStartsWithoutTheIwadOfTheGameAskedAbout) {
  dir_.Write("folder/freedoom2.wad", Doom2Iwad());
  Configured("Q:\\DOOM", false);
  Start("quarvel; echo CODE=$?");
  AnswerTheLaunchQuestions();
  ASSERT_TRUE(pane_->WaitFor("CODE=")) << pane_->Text();
  const std::string text = pane_->Text();
  EXPECT_NE(text.find("Quarvel found no IWAD of DOOM (DOOM.WAD, freedoom1.wad, ...):"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Type quarvel /C to set up DOOM II, whose IWAD it found."), std::string::npos)
      << text;
  EXPECT_EQ(Logged("engine"), "");
}

// A host.ini command that runs a known engine without naming an IWAD plays
// the IWAD of the game asked about (Quarvel's DOOM folder holds both games,
// so the engine alone would pick DOOM II); one that names its IWAD, or runs
// a program of no known engine, runs as written.
TEST_F(DoomFolderTerminal, AHostIniEngineGetsTheIwadOfItsGameUnlessItNamesOne) {
  dir_.Write("home/.local/share/games/doom/freedoom1.wad", DoomIwad());
  dir_.Write("home/.local/share/games/doom/freedoom2.wad", Doom2Iwad());
  test::WriteStandIn(Path("bin/crispy-doom"), Recorder("crispy"));
  PlayersDoom("mine");
  dir_.Write("mine/mine.wad", DoomIwad());
  const std::string mine = Path("mine/mine.wad").string();
  const std::string iwads = Path("home/.local/share/games/doom").string();
  struct Case {
    const char* name;
    std::string command;  // host.ini's `doom =`
    const char* log;
    std::string line;  // what the program was given
  };
  const Case cases[] = {
      {"AKnownEngine", Path("bin/crispy-doom").string(), "crispy",
       "-iwad " + iwads + "/freedoom1.wad -episode 1 -skill 4"},
      {"NamingItsIwad", Path("bin/crispy-doom").string() + " -iwad " + mine, "crispy",
       "-iwad " + mine + " -episode 1 -skill 4"},
      {"APlayersProgram", Path("mine/doom").string(), "players-doom", "-episode 1 -skill 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Path("log"));
    fs::create_directories(Path("log"));
    fs::remove_all(Path("home/.config"));
    fs::remove_all(Path("home/.local/share/quarvel"));
    fs::remove(Path("bin/quarvel.cfg"));
    dir_.Write("home/.config/quarvel/host.ini", "[commands]\ndoom = " + c.command + "\n");
    Start("quarvel; echo FIRST=$?; read go; quarvel; echo SECOND=$?");
    pane_->Answer({{"What version of DOOM are you using?", "Enter"}});
    pane_->Answer(test::AloneInstallAnswers());
    pane_->Answer({{"FIRST=200", "Enter"}});
    AnswerTheLaunchQuestions();
    ASSERT_TRUE(pane_->WaitFor("SECOND=")) << pane_->Text();
    EXPECT_EQ(Logged(c.log), c.line + "\n") << pane_->Text();
  }
}

// Without host.ini, the slot question of the STARTUP run (which DOOMRUN.BAT
// starts in the folder the first run chose) lists the saved game the found
// engine keeps in its own folder.
TEST_F(DoomFolderTerminal, TheStartupRunListsTheFoundEnginesSavedGames) {
  dir_.Write("home/.local/share/games/doom/freedoom1.wad",
             test::MakeIwad({{"E1M1", ""}, {"FREEDOOM", ""}}));
  dir_.Write("home/.local/share/chocolate-doom/savegames/freedoom1.wad/doomsav2.dsg",
             std::string("MY SAVE THREE") + std::string(11, '\0') + std::string(100, 'x'));
  Start("quarvel; echo FIRST=$?; read go; quarvel; echo SECOND=$?");
  pane_->Answer({{"What version of DOOM are you using?", "Enter"},
                 {"What network type in Doom do you use", "Enter"},
                 {"What COM port do you use?", "Enter"},
                 {"to disable call waiting?", "Enter"},
                 {"Where do you keep your External WADS?", "Enter"},
                 {"Where do you keep your *.DEH Files?", "Enter"},
                 {"re-load itself every time?", "Enter"},
                 {"Quarvel Color Menu", "d"},
                 {"Edit up to 9 choices", "Escape"},
                 {"Thanks for trying Quarvel", "x"},
                 {"FIRST=200", "Enter"},
                 {"Which type of game do you want to play?", "Down Down Down Down Down Enter"}});
  EXPECT_TRUE(pane_->WaitFor("Save Game : MY SAVE THREE")) << pane_->Text();
}

// Without an engine or an IWAD on the host (hidden from this run by a mount
// namespace), the install wizard's message tells what is missing, where
// Quarvel looked and what to install.
TEST_F(DoomFolderTerminal, TheMissingEngineAndIwadAreNamedWithWhereQuarvelLooked) {
  const std::string unshare = geteuid() == 0 ? "unshare -m" : "unshare -rm";
  if (test::Capture(unshare + " sh -c 'mount -t tmpfs tmpfs /usr/games && echo yes' 2>/dev/null") !=
      "yes\n") {
    GTEST_SKIP() << "no mount namespace for hiding /usr/games";
  }
  struct Case {
    const char* name;
    bool engine;
    bool iwad;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
  };
  const std::string iwadFolder = Path("home/.local/share/games/doom").string();
  const Case cases[] = {
      {"Neither",
       false,
       false,
       {"No engine was found", "No IWAD was found", "  " + iwadFolder, "  /usr/share/games/doom",
        "  sudo apt install chocolate-doom freedoom"},
       {}},
      {"OnlyTheEngineMissing",
       false,
       true,
       {"No engine was found: Quarvel looked for chocolate-doom, crispy-doom,",
        "  sudo apt install chocolate-doom"},
       {"No IWAD was found"}},
      {"OnlyTheIwadMissing", true, false, {"  sudo apt install freedoom"}, {"No engine was found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("bin/chocolate-doom"));
    if (c.engine) test::WriteStandIn(Path("bin/chocolate-doom"), Recorder("engine"));
    fs::remove_all(Path("home"));
    fs::create_directories(Path("home"));
    if (c.iwad) dir_.Write("home/.local/share/games/doom/freedoom1.wad", DoomIwad());
    Start(
        "mount -t tmpfs tmpfs /usr/games && mount -t tmpfs tmpfs /usr/share/games/doom; quarvel;"
        " echo CODE=$?",
        unshare + " ");
    // Quarvel's DOOM folder holds no DOOM.EXE: the wizard asks where it is.
    pane_->Answer({{"Where is DOOM.EXE located?", "Enter"}});
    ASSERT_TRUE(
        pane_->WaitFor("Quarvel can not find DOOM.WAD or DOOM1.WAD in the path of DOOM.EXE"))
        << pane_->Text();
    const std::string text = pane_->Text();
    for (const std::string& line : c.shown) EXPECT_NE(text.find(line), std::string::npos) << line;
    for (const std::string& line : c.notShown)
      EXPECT_EQ(text.find(line), std::string::npos) << line;
    pane_->Keys("Enter");
    EXPECT_TRUE(pane_->WaitFor("CODE=200")) << pane_->Text();
  }
}

}  // namespace
