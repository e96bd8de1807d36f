// The whole DOS cycle inside one process: the DOOMRUN.BAT and DOOMTMP.BAT
// the program writes, run by the command interpreter from the stuffed keys,
// with recording stand-ins for the program's STARTUP run and the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/run_dos_program.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/command_line.h"
#include "output/launch_batch.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/shell/command_interpreter.h"
#include "platform/shell/program_dispatch.h"
#include "setup/driver_batch.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

bool ScreenBlank() {
  for (int row = 1; row <= 25; ++row) {
    if (test::Row(row).find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

class DosCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", ((dir_.Path() / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    Prepare();
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  // A fresh machine with drive D: and DOOM in D:\GAMES\DOOM; no logs yet.
  void Prepare() const {
    test::ResetAll();
    ASSERT_EQ(dos::ChangeDir(dir_.Dos()), 0);
    fs::remove_all(dir_.Path() / "log");
    fs::create_directories(dir_.Path() / "log");
    fs::create_directories(dir_.Path() / "d" / "games" / "doom");
    fs::create_directories(dir_.Path() / "d" / "wads");
    dos::MountDrive('D', (dir_.Path() / "d").string());
    Settings.HomeDir = dir_.Dos();
    Settings.DoomDir = "D:\\GAMES\\DOOM";
    Settings.NetworkType = 5;
  }

  // The program's STARTUP run: records its arguments and directory, then
  // ends with the next of these exit codes (the last one repeats).
  void StartupRunEndsWith(const std::vector<int>& codes) const {
    std::string body = test::RecordArguments(Log("startup")) + "\n" +
                       test::RecordDirectory(Log("startup-dirs")) + "\nn=$(wc -l < '" +
                       Log("startup-dirs").string() + "')\n";
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
      body += "[ $n -eq " + std::to_string(i + 1) + " ] && exit " + std::to_string(codes[i]) + "\n";
    }
    body += "exit " + std::to_string(codes.back());
    test::WriteStandIn(dir_.Path() / "bin" / "quarvel", body);
  }
  // An engine on PATH under this name.
  void Engine(const std::string& name) const {
    test::WriteStandIn(dir_.Path() / "bin" / name, test::RecordArguments(Log("engine")) + "\n" +
                                                       test::RecordDirectory(Log("engine-dirs")));
  }
  [[nodiscard]] fs::path Log(const std::string& name) const { return dir_.Path() / "log" / name; }
  [[nodiscard]] std::string Logged(const std::string& name) const {
    return dir_.Read("log/" + name);
  }
  [[nodiscard]] std::string Host(const std::string& relative) const {
    return (dir_.Path() / relative).string();
  }

  // A plain start's output: DOOMRUN.BAT and the keys "doomrun" Enter.
  void PlainStart(DriverBatchForm form, const std::vector<std::string>& args = {}) const {
    dos::SetProgramArguments(dir_.Dos() + "\\QUARVEL", args);
    ASSERT_EQ(test::Run([form] {
                WriteDriverBatch(form);
                StuffKeys("doomrun\r");
              }),
              -1);
  }
  // What a STARTUP run leaves for DOOMRUN.BAT: DOOMTMP.BAT for these choices.
  static void LaunchBatchFor(const std::function<void()>& choose) {
    choose();
    ASSERT_EQ(test::Run([] {
                BuildCommandLine();
                WriteLaunchBatch();
              }),
              -1);
  }

  test::TempDir dir_;
  std::string oldPath_;
};

TEST_F(DosCycle, ExitCode200EndsBothFormsAfterClsWithoutTheLaunchBatch) {
  for (DriverBatchForm form : {DriverBatchForm::LoadOnce, DriverBatchForm::Reloading}) {
    SCOPED_TRACE(form == DriverBatchForm::LoadOnce ? "load once" : "reloading");
    Prepare();
    StartupRunEndsWith({200});
    Engine("doom");
    LaunchBatchFor([] {
      LaunchChoices.GameType = 7;
      LaunchChoices.Episode = 1;
      LaunchChoices.MapChoice = 1;
      LaunchChoices.Skill = 3;
    });
    PlainStart(form);
    EXPECT_EQ(dos::RunCommandInterpreterOnQueuedKeys(0), 200);
    EXPECT_EQ(Logged("startup"), "STARTUP\n");
    EXPECT_EQ(Logged("engine-dirs"), "");
    EXPECT_TRUE(ScreenBlank());
    EXPECT_EQ(dos::GetCurrentDir(), dir_.Dos());
  }
}

// A STARTUP run that gives DOOMRUN.BAT no answer (a fatal error's number, a
// refusal before it started, a signal) ends the whole cycle with its code:
// the launch batch of the last game stays, but does not run.
TEST_F(DosCycle, AStartupRunThatFailsEndsTheCycleWithoutTheLaunchBatch) {
  const struct {
    const char* what;
    const char* ending;
    int code;
  } cases[] = {
      {"a fatal error", "exit 101", 101},
      {"a refusal", "exit 1", 1},
      {"Ctrl+C", "kill -INT $$", 130},
      {"a kill", "kill -TERM $$", 143},
  };
  for (const auto& c : cases) {
    for (DriverBatchForm form : {DriverBatchForm::LoadOnce, DriverBatchForm::Reloading}) {
      SCOPED_TRACE(std::string(c.what) +
                   (form == DriverBatchForm::LoadOnce ? ", load once" : ", reloading"));
      Prepare();
      dos::SetOwnRunAnswered(dos::AnswersDriverBatch);
      test::WriteStandIn(dir_.Path() / "bin" / "quarvel",
                         test::RecordArguments(Log("startup")) + "\n" + c.ending);
      Engine("doom");
      LaunchBatchFor([] {
        LaunchChoices.GameType = 7;
        LaunchChoices.Episode = 1;
        LaunchChoices.MapChoice = 1;
        LaunchChoices.Skill = 3;
      });
      const std::string lastGame = dir_.Read("doomtmp.bat");
      PlainStart(form);
      EXPECT_EQ(test::Run([] { dos::RunCommandInterpreterOnQueuedKeys(0); }), c.code);
      EXPECT_EQ(Logged("startup"), "STARTUP\n");
      EXPECT_EQ(Logged("engine-dirs"), "");
      EXPECT_EQ(dir_.Read("doomtmp.bat"), lastGame);
    }
  }
}

struct LaunchCase {
  const char* name;
  std::function<void()> choose;
  const char* engine;
  std::vector<std::string> arguments;  // as the engine receives them; "@" is the test's directory
};

std::vector<std::string> Resolved(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> out;
  for (std::string arg : args) {
    if (const auto at = arg.find('@'); at != std::string::npos) arg.replace(at, 1, dir);
    out.push_back(arg);
  }
  return out;
}

std::string Lines(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& arg : args) text += arg + "\n";
  return text;
}

TEST_F(DosCycle, ExitCode0RunsTheLaunchBatchInDoomsDirectoryWithItsExactArguments) {
  // Shell characters in a WAD name and a dial number reach the engine as
  // literal text in one argument each.
  const LaunchCase cases[] = {
      {"WadWithShellCharacters",
       [] {
         LaunchChoices.GameType = 7;
         LaunchChoices.Episode = 2;
         LaunchChoices.MapChoice = 5;
         LaunchChoices.Skill = 4;
         LaunchChoices.ExternalWadCount = 1;
         LaunchChoices.ExternalWadList[1] = "D:\\WADS\\&$(X)`'.WAD";
       },
       "doom",
       {"-file", "@/d/wads/&$(x)`'.wad", "-warp", "2", "5", "-skill", "4"}},
      {"DialNumberWithShellCharacters",
       [] {
         Settings.NetworkType = 1;
         Settings.ComPort = 2;
         Settings.CallWaiting = 1;
         LaunchChoices.GameType = 1;
         LaunchChoices.Episode = 1;
         LaunchChoices.MapChoice = 1;
         LaunchChoices.Skill = 2;
         LaunchChoices.ModemAction = 1;
         LaunchChoices.DialNumber = "555;id`$(x)&&'";
       },
       "sersetup",
       {"-com2", "-episode", "1", "-skill", "2", "-dial", "555;id`$(x)&&'"}},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    dir_.Write("d/wads/&$(x)`'.wad", "PWAD");
    StartupRunEndsWith({0});
    Engine(c.engine);
    LaunchBatchFor(c.choose);
    PlainStart(DriverBatchForm::LoadOnce, {"-nomonsters", "-file", "D:\\WADS\\E2.WAD"});
    EXPECT_EQ(dos::RunCommandInterpreterOnQueuedKeys(0), 0);
    // The load-once form hands the plain start's arguments to the STARTUP
    // run, which takes DOS paths as they are.
    EXPECT_EQ(Logged("startup"), "STARTUP\n-nomonsters\n-file\nD:\\WADS\\E2.WAD\n");
    // The launch batch's last line is the command, run where its CD went.
    const std::string batch = dir_.Read("doomtmp.bat");
    EXPECT_TRUE(batch.ends_with("\r\nD:\r\nCD D:\\GAMES\\DOOM\r\n" +
                                std::string(LaunchOutput.CommandLine.View()) + "\r\n"))
        << batch;
    EXPECT_EQ(Logged("engine"), Lines(Resolved(c.arguments, dir_.Path().string())));
    EXPECT_EQ(Logged("engine-dirs"), Host("d/games/doom") + "\n");
    EXPECT_EQ(dos::GetCurrentDir(), "D:\\GAMES\\DOOM");
    EXPECT_TRUE(test::ScreenShows("Happy Dooming!"));
    EXPECT_FALSE(dir_.Exists("d/games/doom/X")) << "no command substitution";
  }
}

TEST_F(DosCycle, ReloadingFormComesBackToTheQuestionsAfterPause) {
  StartupRunEndsWith({0, 200});
  Engine("doom");
  LaunchBatchFor([] {
    LaunchChoices.GameType = 7;
    LaunchChoices.Episode = 1;
    LaunchChoices.MapChoice = 1;
    LaunchChoices.Skill = 3;
  });
  // Without a key the machine stops at the pause: after the game, the message.
  PlainStart(DriverBatchForm::Reloading);
  EXPECT_NE(test::Run([] { dos::RunCommandInterpreterOnQueuedKeys(0); }), -1);
  EXPECT_TRUE(test::ScreenShows("Re-Loading Quarvel now."));
  EXPECT_TRUE(test::ScreenShows("Press any key to continue . . ."));
  EXPECT_EQ(Logged("engine"), "-episode\n1\n-skill\n3\n");

  // A key at the pause: the questions again, now in DOOM's directory.
  Prepare();
  StartupRunEndsWith({0, 200});
  Engine("doom");
  PlainStart(DriverBatchForm::Reloading);
  test::Type({test::Enter});
  EXPECT_EQ(dos::RunCommandInterpreterOnQueuedKeys(0), 200);
  EXPECT_EQ(Logged("startup"), "STARTUP\nSTARTUP\n");
  EXPECT_EQ(Logged("startup-dirs"), dir_.Path().string() + "\n" + Host("d/games/doom") + "\n");
  EXPECT_EQ(Logged("engine-dirs"), Host("d/games/doom") + "\n");
  EXPECT_TRUE(ScreenBlank());
}

}  // namespace
