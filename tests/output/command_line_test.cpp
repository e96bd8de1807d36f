/*
 * Checks how BuildCommandLine turns Settings, LaunchChoices and the program's arguments into
 * LaunchOutput.CommandLine, and when it moves the switches to DOOMREP.TXT. A table of cases runs
 * through one parameterised test, which sets common defaults, lets the case change them and then
 * builds. The tests after it cover values cleaned in place, a response file that cannot be
 * created, and the warning shown for older versions. The state is global, so a test that builds a
 * command starts with test::ResetAll.
 */
#include "output/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "platform/bios/speaker.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/terminal/headless_backend.h"
#include "support/harness.h"

namespace {

struct CommandCase {
  const char* name;
  std::function<void()> setup;    // on top of single play, DOOM, E1M1, skill 3, v1.666
  std::vector<std::string> args;  // the program's arguments from 1
  std::string command;            // expected CommandLine
  std::string responseFile;       // expected DOOMREP.TXT; empty: not written
};

auto& C() { return LaunchChoices; }
auto& S() { return Settings; }

// Chooses a dialled cooperative modem game. A callWaiting of 2 puts *70, before the number and 1
// leaves it bare. A case may overwrite these values afterwards, as ModemAnswer does with the
// action and the game type.
void Modem(int com, int callWaiting, const char* number) {
  S().NetworkType = 1;
  S().ComPort = static_cast<std::int16_t>(com);
  S().CallWaiting = static_cast<std::int16_t>(callWaiting);
  C().ModemAction = 1;
  C().DialNumber = number;
  C().GameType = 1;
}

// The lengths sit on the 80 character limit: "doom -episode 1 -skill 3 " is 25 characters, so
// Pad55 makes 80 and Pad56 makes 81. Pad46 reaches 81 after an empty argument and -nomusic. Cases
// copies these strings while it is initialised, so they have to stay above it.
const std::string Pad55(55, 'x');
const std::string Pad56(56, 'x');
const std::string Pad46(46, 'x');

const std::vector<CommandCase> Cases = {
    {"DoomSinglePlay", [] {}, {}, "doom -episode 1 -skill 3", ""},
    {"Doom2FirstDecadeHasNoWarp", [] { S().IsDoom2 = true; }, {}, "doom2 -skill 3", ""},
    {"Doom2SecondDecadeWarps",
     [] {
       S().IsDoom2 = true;
       // DOOM II counts maps in tens: (Episode - 1) * 10 + MapChoice, here 10 + 1 = 11.
       C().Episode = 2;
     },
     {},
     "doom2 -warp 11 -skill 3",
     ""},
    {"Doom2MapThreeOfThirdDecade",
     [] {
       S().IsDoom2 = true;
       C().Episode = 3;
       C().MapChoice = 3;
     },
     {},
     "doom2 -warp 23 -skill 3",
     ""},
    {"Doom2DevparmBeforeV1666",
     [] {
       S().IsDoom2 = true;
       // Version 2 adds -devparm only along with -warp: EightyOneBeforeV1666KeepsTheCommand has
       // the same version but no warp, and no -devparm.
       S().DoomVersion = 2;
       C().Episode = 3;
       C().MapChoice = 3;
     },
     {},
     "doom2 -devparm -warp 23 -skill 3",
     ""},
    {"DoomWarpHasNoEpisode",
     [] {
       S().DoomVersion = 2;
       C().Episode = 2;
       // A map other than 1 needs -warp with both numbers, which takes the place of -episode.
       C().MapChoice = 4;
     },
     {},
     "doom -devparm -warp 2 4 -skill 3",
     ""},
    {"ModemDialWithCallWaitingOff",
     [] {
       Modem(2, 2, "5551234");
       C().Skill = 4;
     },
     {},
     "sersetup -com2 -episode 1 -skill 4 -dial *70,5551234",
     ""},
    {"ModemAnswer",
     [] {
       Modem(1, 1, "");
       C().ModemAction = 2;
       C().GameType = 2;
     },
     {},
     "sersetup -com1 -episode 1 -respawn -skill 3 -answer",
     ""},
    {"IpxDeathmatchOrder",
     [] {
       S().NetworkType = 3;
       S().IpxPort = "0";
       C().IpxPlayers = 4;
       // Type 4 brings -deathmatch and -nomonsters, and leaves out -skill although Skill is 3.
       C().GameType = 4;
       C().DmRules = 2;
       C().TimeLimit = 10;
     },
     {},
     "ipxsetup -port 0 -nodes 4 -episode 1 -deathmatch -nomonsters -altdeath -timer 10",
     ""},
    {"SavedNetworkGame",
     [] {
       S().NetworkType = 2;
       // A saved game is named by its slot; -episode and -skill are left out.
       C().GameType = 6;
       C().SaveSlot = 2;
     },
     {},
     "sersetup -com1 -loadgame 2",
     ""},
    {"FastAndTurbo",
     [] {
       C().GameType = 8;
       C().FastMonsters = true;
       C().TurboPercent = 150;
     },
     {},
     "doom -episode 1 -respawn -skill 3 -fast -turbo 150",
     ""},
    {"PaddedWadPathsLoseTheirBlanks",
     [] {
       C().ExternalWadCount = 2;
       C().ExternalWadList[1] = "D:\\W\\A.WAD  ";
       C().ExternalWadList[2] = " D:\\W\\ B.WAD";
     },
     {},
     "doom -file D:\\W\\A.WAD D:\\W\\B.WAD -episode 1 -skill 3",
     ""},
    {"NoWadsBeyondTheCount",
     [] { C().ExternalWadList[1] = "D:\\W\\A.WAD"; },
     {},
     "doom -episode 1 -skill 3",
     ""},
    {"PassThroughArguments",
     [] {},
     {"STARTUP", "-nosound", "-nomusic"},
     "doom -episode 1 -skill 3 -nosound -nomusic",
     ""},
    // A blank in a field DOOM takes as one argument would add switches.
    {"IpxPortAndDialNumberLoseTheirBlanks",
     [] {
       S().NetworkType = 3;
       S().IpxPort = "1 -warp 9 -turbo 255";
       C().IpxPlayers = 2;
       C().GameType = 1;
     },
     {},
     "ipxsetup -port 1-warp9-turbo255 -nodes 2 -episode 1 -skill 3",
     ""},
    {"DialNumberLosesItsBlanks",
     [] { Modem(2, 1, " 555 12\t34 "); },
     {},
     "sersetup -com2 -episode 1 -skill 3 -dial 5551234",
     ""},
    {"UnsafeCharactersLeftOut",
     [] { Modem(1, 1, "555\n|del *.*>nul%1<"); },
     {"STARTUP", "-x|y"},
     "sersetup -com1 -episode 1 -skill 3 -dial 555del*.*nul%1 -xy",
     ""},
    {"EightyCharactersStay", [] {}, {"STARTUP", Pad55}, "doom -episode 1 -skill 3 " + Pad55, ""},
    {"EightyOneBeforeV1666KeepsTheCommand",
     [] { S().DoomVersion = 2; },
     {"STARTUP", Pad56},
     "doom -episode 1 -skill 3 " + Pad56,
     ""},
    {"EightyOneGoesToTheResponseFile",
     [] {},
     {"STARTUP", "", "-nomusic", Pad46},
     "doom @D:\\DOOM2\\doomrep.txt",
     "-episode \r\n1 \r\n-skill \r\n3 \r\n \r\n-nomusic \r\n" + Pad46 + "\r\n"},
    {"ResponseFileOfLongDoom2Command",
     [] {
       S().IsDoom2 = true;
       C().Skill = 4;
       C().ExternalWadCount = 4;
       C().ExternalWadList[1] = "D:\\W\\A.WAD";
       C().ExternalWadList[2] = "D:\\WADS\\LONGNAME.WAD";
       C().ExternalWadList[3] = "D:\\WADS\\OTHERONE.WAD";
       // The full command would be 94 characters, so it goes to the file. Episode 1 and MapChoice
       // 1 add no -warp.
       C().ExternalWadList[4] = "D:\\WADS\\THIRDONE.WAD";
     },
     {},
     "doom2 @D:\\DOOM2\\doomrep.txt",
     "-file \r\nD:\\W\\A.WAD \r\nD:\\WADS\\LONGNAME.WAD \r\nD:\\WADS\\OTHERONE.WAD \r\n"
     "D:\\WADS\\THIRDONE.WAD \r\n-skill \r\n4\r\n"},
    {"ResponseFileLinesAreSafe",
     [] {
       // The pipe and the redirection are dropped from the file's lines too. With the four
       // arguments the command would be 86 characters.
       Modem(1, 2, "555|cls>x");
       C().Skill = 4;
     },
     {"STARTUP", "-nosound", "-nomusic", "-nojoy", "-nomouse"},
     "sersetup @D:\\DOOM2\\doomrep.txt",
     "-com1 \r\n-episode \r\n1 \r\n-skill \r\n4 \r\n-dial \r\n*70,555clsx \r\n-nosound \r\n"
     "-nomusic \r\n-nojoy \r\n-nomouse\r\n"},
};

class CommandLineTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, BuildsTheCommand) {
  const CommandCase& c = GetParam();
  test::ResetAll();
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "DOOM2");
  // D: stands for the temporary folder, so the cases can spell fixed DOS paths while the file
  // lands where dir can read it.
  dos::MountDrive('D', dir.Path().string());
  S().DoomDir = "D:\\DOOM2";
  S().DoomVersion = 3;
  C().GameType = 7;
  C().Episode = 1;
  C().MapChoice = 1;
  C().Skill = 3;
  // Runs after the defaults, so a case states only what differs.
  c.setup();
  dos::SetProgramArguments("C:\\QUARVEL.EXE", c.args);
  test::Type({test::Enter});  // for the long-command warning

  // -1 means that BuildCommandLine ended normally; a fatal error gives its code instead, as with
  // dos::ErrPathNotFound below.
  EXPECT_EQ(test::Run(BuildCommandLine), -1);
  EXPECT_EQ(LaunchOutput.CommandLine.View(), c.command);
  if (c.responseFile.empty()) {
    EXPECT_FALSE(dir.Exists("DOOM2/doomrep.txt"));
  } else {
    EXPECT_EQ(dir.Read("DOOM2/doomrep.txt"), c.responseFile);
  }
}

// GoogleTest takes only letters, digits and underscores in these names, so a case name has no
// blanks.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// BuildCommandLine strips blanks from the settings themselves, not from copies, because values
// such as DoomDir are also written to the batch file. Entry 2 keeps its blanks, being past the
// ExternalWadCount of 1.
TEST(CommandLine, OneArgumentValuesStayCleanForTheBatchFile) {
  test::ResetAll();
  C().GameType = 7;
  C().ExternalWadCount = 1;
  C().ExternalWadList[1] = " D:\\W\\A B.WAD ";
  C().ExternalWadList[2] = " left alone ";
  C().DialNumber = "555 1234";
  S().IpxPort = "1 2";
  S().DoomDir = "D:\\MY DOOM";
  test::Run(BuildCommandLine);
  EXPECT_EQ(C().ExternalWadList[1].View(), "D:\\W\\AB.WAD");
  EXPECT_EQ(C().ExternalWadList[2].View(), " left alone ");
  EXPECT_EQ(C().DialNumber.View(), "5551234");
  EXPECT_EQ(S().IpxPort.View(), "12");
  EXPECT_EQ(S().DoomDir.View(), "D:\\MYDOOM");  // the CD line and DOOMREP.TXT's path
}

// The 70 characters push the command past the limit, since a short one needs no file. The MISSING
// folder is not there, so creating the file fails.
TEST(CommandLine, ResponseFileThatCannotBeCreatedIsFatal) {
  test::ResetAll();
  test::TempDir dir;
  S().DoomDir = dir.Dos() + "\\MISSING";
  C().GameType = 7;
  C().MapChoice = 1;
  dos::SetProgramArguments("C:\\QUARVEL.EXE", {"STARTUP", std::string(70, 'x')});
  EXPECT_EQ(test::Run(BuildCommandLine), dos::ErrPathNotFound);
}

TEST(CommandLine, NumberText) {
  EXPECT_EQ(NumberText(3), "3");
  EXPECT_EQ(NumberText(15), "15");
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(-1), "-1");
}

TEST(CommandLine, LongCommandWarningBeforeV1666) {
  test::ResetAll();
  S().DoomVersion = 1;
  C().GameType = 7;
  C().Episode = 1;
  C().MapChoice = 1;
  C().Skill = 3;
  dos::SetProgramArguments("C:\\QUARVEL.EXE", {"STARTUP", std::string(56, 'x')});
  test::Type({test::Enter});
  ASSERT_EQ(test::Run(BuildCommandLine), -1);
  EXPECT_EQ(dos::ScriptKeysLeft(), 0);  // waited for Enter

  // The command is 25 + 56 = 81 characters, so the screen breaks it after column 80 and the last x
  // stands alone on the next row.
  const std::vector<std::string> rows = {
      "The commandline QUARVEL is sending is longer than 155 characters!",
      "There is a 99.9% chance that DOOM will error!  If it does try running",
      "it again without doing so much.  Also read QUARVEL.DOC under the warning",
      "section.  Sorry but there is NO way I can fix the problem, but you can get",
      "v1.666 of DOOM which does fix this problem.",
      "",
      "Here is the command line QUARVEL is sending:",
      "",
      ("doom -episode 1 -skill 3 " + std::string(56, 'x')).substr(0, 80),
      "x",
      "",
      "It is 81 characters long, it MUST be less than 155.",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // Padding to 80 columns makes leftover text to the right fail the test too.
    EXPECT_EQ(test::Row(row), rows[i] + std::string(80 - rows[i].size(), ' ')) << "row " << row;
  }
  EXPECT_EQ(test::Attr(1, 1), 0x0F);

  // 900 Hz down to 100 Hz, 100 ms each; the 0 Hz step leaves 100 Hz on for 200 ms.
  const auto& log = dos::SpeakerLog();
  ASSERT_EQ(log.size(), 10u);
  for (unsigned i = 0; i < 9; ++i) {
    EXPECT_EQ(log[i].hertz, 900 - 100 * i);
    EXPECT_EQ(log[i].atMs - log[0].atMs, 100 * i);
  }
  EXPECT_EQ(log[9].hertz, 0);
  EXPECT_EQ(log[9].atMs - log[0].atMs, 1000u);
}

}  // namespace
