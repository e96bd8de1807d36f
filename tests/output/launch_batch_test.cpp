/*
 * Compares the DOOMTMP.BAT that WriteLaunchBatch leaves with its expected text, byte for byte, and
 * checks that RemoveLaunchBatch deletes it. The table cases fill LaunchOutput.CommandLine by hand,
 * so they test the writer alone; the dialling cases call BuildCommandLine first and follow a typed
 * number through both steps. Settings, LaunchChoices and LaunchOutput are global, so each test
 * resets them before setting its own. The batch file goes to the current directory, which is the
 * temporary folder, not to DoomDir.
 */
#include "output/launch_batch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/launch_batch_file.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/command_line.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "support/harness.h"

namespace {

auto& C() { return LaunchChoices; }
auto& S() { return Settings; }

struct BatchCase {
  const char* name;
  std::function<void()> setup;  // on top of DoomDir D:\GAMES\DOOM
  std::string expected;         // DOOMTMP.BAT, byte for byte
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes of the case.
  friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }
};

// The file ends the same way in each case: DoomDir's drive on a line of its own, since CD alone
// does not change the drive in DOS, then CD and the command. The command need not agree with the
// choices; several cases shorten it.
const std::vector<BatchCase> Cases = {
    {"ModemCooperativeDialling",
     [] {
       S().NetworkType = 1;
       S().ComPort = 2;
       // 2 adds the words on call waiting; the dialling tests below set 1 and get none.
       S().CallWaiting = 2;
       C().GameType = 1;
       C().Episode = 1;
       C().MapChoice = 1;
       C().Skill = 4;
       C().ModemAction = 1;
       C().DialNumber = "5551234";
       LaunchOutput.CommandLine = "sersetup -com2 -episode 1 -skill 4 -dial *70,5551234";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo sersetup -com2 -episode 1 -skill 4 -dial *70,5551234\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo Phone Modem Play on Com Port 2 playing Cooperative\r\n"
     "echo Episode 1, Map 1 on Skill Level 4\r\n"
     "echo Dialing 5551234 and Disabling Call Waiting\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "sersetup -com2 -episode 1 -skill 4 -dial *70,5551234\r\n"},
    {"IpxDeathmatchWithoutMonsters",
     [] {
       S().NetworkType = 3;
       S().IpxPort = "0";
       C().IpxPlayers = 4;
       // Type 4 plays without monsters, so the map line drops its skill level although Skill is 3.
       C().GameType = 4;
       // Rules 2 gets a line of its own; AnsweringPhone sets 1 and gets none.
       C().DmRules = 2;
       C().TimeLimit = 10;
       C().Episode = 1;
       C().MapChoice = 1;
       C().Skill = 3;
       LaunchOutput.CommandLine = "ipxsetup -port 0 -nodes 4";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo ipxsetup -port 0 -nodes 4\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo IPX Network Play Using Port # 0 with 4 Players\r\n"
     "echo Playing Death Match With No Monsters\r\n"
     "echo Using Death Match v2.0 Rules - Respawning Items\r\n"
     "echo Limiting Each Game to 10 number of minutes\r\n"
     "echo Episode 1, Map 1\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "ipxsetup -port 0 -nodes 4\r\n"},
    {"SavedNetworkGame",
     [] {
       S().NetworkType = 2;
       S().ComPort = 1;
       C().GameType = 6;
       C().SaveSlot = 2;
       // Neither this nor the turbo value below shows in the text: a saved game is described by
       // its slot alone.
       C().FastMonsters = true;
       C().TurboPercent = 150;
       LaunchOutput.CommandLine = "sersetup -com1 -loadgame 2";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo sersetup -com1 -loadgame 2\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo Null-Modem Play on Com Port 1 playing Save Game #2\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "sersetup -com1 -loadgame 2\r\n"},
    {"Doom2SinglePlayWithTwoWads",
     [] {
       S().IsDoom2 = true;
       C().GameType = 7;
       // With the map choice below this gives (3 - 1) * 10 + 2 = 22, the single number shown for
       // DOOM II in place of episode and map.
       C().Episode = 3;
       C().MapChoice = 2;
       C().Skill = 3;
       C().FastMonsters = true;
       // Written as 150%%, because the interpreter reads a single percent sign in a batch file as
       // the start of a variable or parameter; the doubled one is echoed as one.
       C().TurboPercent = 150;
       C().ExternalWadCount = 2;
       C().ExternalWadList[1] = "D:\\W\\A.WAD";
       C().ExternalWadList[2] = "D:\\W\\B.WAD";
       LaunchOutput.CommandLine = "doom2 -file D:\\W\\A.WAD D:\\W\\B.WAD -warp 22";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo doom2 -file D:\\W\\A.WAD D:\\W\\B.WAD -warp 22\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo To play by yourself\r\n"
     "echo Loading External Wads\r\n"
     "echo D:\\W\\A.WAD\r\n"
     "echo D:\\W\\B.WAD\r\n"
     "echo Map 22 on Skill Level 3\r\n"
     "echo Monsters are in FAST mode\r\n"
     "echo You are moving 150%% of normal speed.\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "doom2 -file D:\\W\\A.WAD D:\\W\\B.WAD -warp 22\r\n"},
    {"DoomRespawnWithOneWad",
     [] {
       C().GameType = 8;
       C().Episode = 2;
       C().MapChoice = 3;
       C().Skill = 5;
       C().ExternalWadCount = 1;
       C().ExternalWadList[1] = "D:\\W\\A.WAD";
       // Past the count of 1, so it is not listed, and the heading says Wad rather than Wads.
       C().ExternalWadList[2] = "D:\\W\\UNUSED.WAD";
       LaunchOutput.CommandLine = "doom -file D:\\W\\A.WAD";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo doom -file D:\\W\\A.WAD\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo To play by yourself with Respawn\r\n"
     "echo Loading External Wad\r\n"
     "echo D:\\W\\A.WAD\r\n"
     "echo Episode 2, Map 3 on Skill Level 5\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "doom -file D:\\W\\A.WAD\r\n"},
    {"AnsweringPhone",
     [] {
       S().NetworkType = 1;
       S().ComPort = 3;
       C().GameType = 3;
       C().DmRules = 1;
       C().Episode = 1;
       C().MapChoice = 1;
       C().Skill = 3;
       // Action 2 writes Answering Phone, action 1 the number to dial, and action 3, in
       // AlreadyConnected, no line.
       C().ModemAction = 2;
       LaunchOutput.CommandLine = "sersetup -com3 -answer";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo sersetup -com3 -answer\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo Phone Modem Play on Com Port 3 playing Death Match With Monsters\r\n"
     "echo Episode 1, Map 1 on Skill Level 3\r\n"
     "echo Answering Phone\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "sersetup -com3 -answer\r\n"},
    {"AlreadyConnected",
     [] {
       S().NetworkType = 1;
       S().ComPort = 4;
       C().GameType = 5;
       C().TimeLimit = 20;
       C().Episode = 3;
       C().MapChoice = 9;
       C().Skill = 2;
       C().ModemAction = 3;
       LaunchOutput.CommandLine = "sersetup -com4";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo sersetup -com4\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo Phone Modem Play on Com Port 4 playing Death Match With Respawn\r\n"
     "echo Limiting Each Game to 20 number of minutes\r\n"
     "echo Episode 3, Map 9 on Skill Level 2\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\GAMES\\DOOM\r\n"
     "sersetup -com4\r\n"},
    {"ConfigurationTextsAreSafe",
     [] {
       S().NetworkType = 3;
       S().IpxPort = "0>NUL";
       // The writer cleans these texts itself, as BuildCommandLine is not run here: the pipe and
       // the line feed vanish, leaving D:\DOOMX, and the command loses its > both where it is
       // echoed and where it is run.
       S().DoomDir = "D:\\DOOM|X\n";
       C().IpxPlayers = 2;
       C().GameType = 1;
       C().Episode = 1;
       C().MapChoice = 1;
       C().Skill = 3;
       LaunchOutput.CommandLine = "ipxsetup -port 0>NUL";
     },
     "echo off\r\n"
     "cls\r\n"
     "echo Command Line: \r\n"
     "echo ipxsetup -port 0NUL\r\n"
     "echo.\r\n"
     "echo You Choose:\r\n"
     "echo IPX Network Play Using Port # 0NUL with 2 Players\r\n"
     "echo Playing Cooperative\r\n"
     "echo Episode 1, Map 1 on Skill Level 3\r\n"
     "echo.\r\n"
     "echo Happy Dooming!\r\n"
     "D:\r\n"
     "CD D:\\DOOMX\r\n"
     "ipxsetup -port 0NUL\r\n"},
};

class LaunchBatchTest : public testing::TestWithParam<BatchCase> {};

TEST_P(LaunchBatchTest, WritesTheBatchFile) {
  test::ResetAll();
  test::TempDir dir;
  // Only the text matters here; the test creates no such folder.
  S().DoomDir = "D:\\GAMES\\DOOM";
  GetParam().setup();
  // Asserted, since the file is worth reading only if the writer ran to its end.
  ASSERT_EQ(test::Run(WriteLaunchBatch), -1);
  EXPECT_EQ(dir.Read("doomtmp.bat"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchBatchTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A number to dial typed with a pipe, a redirection or Ctrl+Enter (character
// 10) must not add a command or a redirection to the batch file.
struct DialCase {
  const char* name;
  const char* typed;
  // The number as it stands in the batch file, with each percent sign doubled.
  const char* written;
  friend void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }
};

class DialInjectionTest : public testing::TestWithParam<DialCase> {};

TEST_P(DialInjectionTest, BatchHasExactlyItsRows) {
  test::ResetAll();
  test::TempDir dir;
  S().DoomDir = "D:\\GAMES\\DOOM";
  S().NetworkType = 1;
  S().ComPort = 1;
  // With 2 the command would hold *70, before the number and the echo line would mention call
  // waiting.
  S().CallWaiting = 1;
  C().GameType = 1;
  C().Episode = 1;
  C().MapChoice = 1;
  C().Skill = 3;
  C().ModemAction = 1;
  C().DialNumber = GetParam().typed;
  dos::SetProgramArguments("C:\\QUARVEL.EXE", {"STARTUP"});
  // The order matters: BuildCommandLine cleans DialNumber and fills CommandLine, and
  // WriteLaunchBatch then reads both.
  ASSERT_EQ(test::Run([] {
              BuildCommandLine();
              WriteLaunchBatch();
            }),
            -1);
  const std::string command =
      std::string("sersetup -com1 -episode 1 -skill 3 -dial ") + GetParam().written;
  EXPECT_EQ(dir.Read("doomtmp.bat"),
            "echo off\r\n"
            "cls\r\n"
            "echo Command Line: \r\n"
            "echo " +
                command +
                "\r\n"
                "echo.\r\n"
                "echo You Choose:\r\n"
                "echo Phone Modem Play on Com Port 1 playing Cooperative\r\n"
                "echo Episode 1, Map 1 on Skill Level 3\r\n"
                "echo Dialing " +
                std::string(GetParam().written) +
                "\r\n"
                "echo.\r\n"
                "echo Happy Dooming!\r\n"
                "D:\r\n"
                "CD D:\\GAMES\\DOOM\r\n" +
                command + "\r\n");
}

// 5<x%PATH% shows both steps: BuildCommandLine drops the < and keeps the percent signs, then
// WriteLaunchBatch doubles them, giving 5x%%PATH%%. The blank in "del *.*" goes too, since the
// number is one argument of -dial.
INSTANTIATE_TEST_SUITE_P(Cases, DialInjectionTest,
                         testing::Values(DialCase{"Pipe", "555|del *.*", "555del*.*"},
                                         DialCase{"Redirection", "555>nul", "555nul"},
                                         DialCase{"CtrlEnter", "555\ndel *.*", "555del*.*"},
                                         DialCase{"InputAndVariable", "5<x%PATH%", "5x%%PATH%%"},
                                         DialCase{"ControlCharacters", "\r5\t5\x7f", "55"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoveLaunchBatch, DeletesTheBatchFileAndRecordsHomeDir) {
  test::ResetAll();
  test::TempDir dir;
  dir.Write("DOOMTMP.BAT", "echo off\r\n");
  ASSERT_EQ(test::Run(RemoveLaunchBatch), -1);
  EXPECT_FALSE(dir.Exists("DOOMTMP.BAT"));
  // The temporary folder is the current directory, which is what HomeDir takes.
  EXPECT_EQ(S().HomeDir.View(), dir.Dos());
}

TEST(RemoveLaunchBatch, NoBatchFileIsNoError) {
  test::ResetAll();
  test::TempDir dir;
  ASSERT_EQ(test::Run(RemoveLaunchBatch), -1);
  EXPECT_EQ(S().HomeDir.View(), dir.Dos());
  // A blank top row shows that no message was printed there. HomeDir is recorded even with nothing
  // to delete.
  EXPECT_EQ(test::Row(1), std::string(80, ' '));
}

}  // namespace
