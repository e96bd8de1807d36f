// Start-up over real files: which mode it hands over to, with which settings.

#include "launch/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/program.h"
#include "platform/terminal/headless_backend.h"
#include "support/config_bytes.h"
#include "support/harness.h"
#include "ui/color_scheme.h"

namespace {

// These codes differ from the 0 of an ordinary end, so the value Start returns shows in which mode
// the run was halted.
constexpr int InstallExit = 201;
constexpr int LaunchExit = 202;

// What a mode found when start-up handed over to it.
struct ModeSeen {
  // Stays empty when start-up ends without entering a mode, which is how the tests recognise a
  // plain start or a refusal.
  std::string mode;
  ProgramSettings settings;
  ColorSchemeRecord colors;
  std::int16_t turboPercent = 0;
  std::int16_t timeLimit = 0;
};
ModeSeen Seen;

void Record(const char* mode) {
  // Copies the globals at the moment of the hand-over, so the checks see what the mode was given.
  // The values are matched to the members of ModeSeen by position, so both orders must change
  // together.
  Seen = {mode, Settings, ColorScheme, LaunchChoices.TurboPercent, LaunchChoices.TimeLimit};
}

// Puts at path a file that is listed but cannot be opened for reading. Root
// reads any file whatever its mode, so it gets a link to a kernel file that
// refuses reading to everyone. False when there is no such file here.
bool MakeUnreadable(const std::filesystem::path& path) {
  // The file is 558 bytes, the shortest length that start-up accepts (see FileLength), so only the
  // missing permission can make it fail.
  if (geteuid() != 0) {
    { std::ofstream(path) << std::string(558, '\x01'); }
    std::filesystem::permissions(path, std::filesystem::perms::none);
    return true;
  }
  for (const char* refusing : {"/proc/sys/vm/drop_caches", "/sys/bus/pci/rescan"}) {
    const int fd = open(refusing, O_RDONLY);
    // Root could read this one, so it would not serve as an unreadable file.
    if (fd >= 0) {
      close(fd);
      continue;
    }
    // Only a refusal counts. Other errors, such as a file that does not exist on this kernel, say
    // nothing about reading rights.
    if (errno != EACCES) continue;
    std::filesystem::create_symlink(refusing, path);
    return true;
  }
  return false;
}

class StartUpTest : public ::testing::Test {
 protected:
  // FirstArgumentChoosesTheMode calls this again within one test, so it must stand repetition:
  // create_directory accepts a directory that is already there.
  void SetUp() override {
    test::ResetAll();
    Seen = {};
    // The two wizards end the program with their own codes, while the colour editor returns, so
    // its runs end with the code of start-up itself, 0.
    StartUpModes = {.InstallWizard =
                        [] {
                          Record("install");
                          dos::Halt(InstallExit);
                        },
                    .ColorEditor = [] { Record("colour"); },
                    .LaunchWizard =
                        [] {
                          Record("launch");
                          dos::Halt(LaunchExit);
                        }};
    std::filesystem::create_directory(dir.Path() / "prog");
  }

  // The program path lies in PROG and not in the current directory, so a test can tell the two
  // places where files are looked for apart.
  int Start(const std::vector<std::string>& args) {
    return test::RunQuarvel(args, (dir.Path() / "prog" / "quarvel").string());
  }

  test::TempDir dir;  // the current directory; the program lives in its PROG
};

TEST_F(StartUpTest, NoConfigurationRunsTheInstallWizardWhateverTheArgument) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"/COLOR"}, {"STARTUP"}, {"/C"}}) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    // Without this, the "install" recorded for the previous argument would satisfy the check even
    // if no mode ran.
    Seen = {};
    EXPECT_EQ(Start(args), InstallExit);
    EXPECT_EQ(Seen.mode, "install");
    // Nothing was loaded: the wizard sees the defaults.
    EXPECT_EQ(Seen.settings.WadDir.View(), "FiRsT");
    EXPECT_EQ(Seen.settings.DoomVersion, 3);
    EXPECT_EQ(Seen.settings.ReloadMode, 1);
    EXPECT_EQ(Seen.colors.SlotCount, 9);
    EXPECT_EQ(Seen.colors.Slot[1], 0x10);
    EXPECT_EQ(Seen.colors.Slot[8], 0x0C);
    EXPECT_EQ(Seen.turboPercent, 100);
    EXPECT_EQ(Seen.timeLimit, -1);
    // The home directory is set even without a configuration, and it is the current directory, not
    // PROG.
    EXPECT_EQ(Seen.settings.HomeDir.View(), dir.Dos());
  }
}

TEST_F(StartUpTest, ADirectoryNamedQuarvelCfgDoesNotCount) {
  // The search has to pass over the directory and go on to the file beside the program.
  std::filesystem::create_directory(dir.Path() / "quarvel.cfg");
  std::string beside = test::ValidConfig();
  test::PutText(beside, 448, "C:\\BESIDE");
  dir.Write("prog/quarvel.cfg", beside);
  EXPECT_EQ(Start({"STARTUP"}), LaunchExit);
  EXPECT_EQ(Seen.settings.DoomDir.View(), "C:\\BESIDE");
}

TEST_F(StartUpTest, CurrentDirectoryWinsOverTheProgramsDirectory) {
  std::string here = test::ValidConfig();
  test::PutText(here, 448, "C:\\HERE");
  std::string beside = test::ValidConfig();
  test::PutText(beside, 448, "C:\\BESIDE");
  dir.Write("prog/quarvel.cfg", beside);
  // This run must come before the file in the current directory is written, as it shows that the
  // one in PROG is used when it is alone.
  EXPECT_EQ(Start({"STARTUP"}), LaunchExit);
  EXPECT_EQ(Seen.settings.DoomDir.View(), "C:\\BESIDE");
  dir.Write("quarvel.cfg", here);
  EXPECT_EQ(Start({"STARTUP"}), LaunchExit);
  EXPECT_EQ(Seen.settings.DoomDir.View(), "C:\\HERE");
}

// A configuration needs at least 558 bytes. A shorter one is deleted and leads to the install
// wizard; a longer one is accepted.
TEST_F(StartUpTest, FileLength) {
  struct Case {
    std::size_t size;
    const char* mode;
    bool kept;
  };
  for (const Case& c : {Case{557, "install", false}, Case{558, "launch", true},
                        Case{600, "launch", true}, Case{0, "install", false}}) {
    SCOPED_TRACE(c.size);
    std::string cfg = test::ValidConfig();
    // Cuts the valid configuration or pads it with 'x'. The file is written anew for each case
    // because the previous run may have deleted it.
    cfg.resize(c.size, 'x');
    dir.Write("quarvel.cfg", cfg);
    Start({"STARTUP"});
    EXPECT_EQ(Seen.mode, c.mode);
    EXPECT_EQ(dir.Exists("quarvel.cfg"), c.kept);
  }
}

TEST_F(StartUpTest, ValidatedValues) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::uint16_t value;
    // True for a two-byte field, written whole; otherwise only the low byte of value is stored.
    bool word;
    const char* mode;
  };
  // The rows sit on the edges of the accepted ranges: NetworkType 0 and 6 are refused and 5
  // passes. 0xFFFF is -1 as a signed word. ReloadMode and HasFullEpisodes are not grounds for
  // refusal, so even 7 and 9 go through.
  const Case cases[] = {
      {"DoomVersion 0", 494, 0, true, "install"},
      {"DoomVersion 4", 494, 4, true, "install"},
      {"DoomVersion 1", 494, 1, true, "launch"},
      {"DoomVersion -1", 494, 0xFFFF, true, "install"},
      {"NetworkType 0", 0, 0, false, "install"},
      {"NetworkType 6", 0, 6, false, "install"},
      {"NetworkType 5", 0, 5, false, "launch"},
      {"ComPort 0", 1, 0, false, "install"},
      {"ComPort 6", 1, 6, false, "install"},
      {"ComPort 5", 1, 5, false, "launch"},
      {"CallWaiting 0", 23, 0, false, "install"},
      {"CallWaiting 4", 23, 4, false, "install"},
      {"CallWaiting 3", 23, 3, false, "launch"},
      {"ReloadMode 7", 497, 7, false, "launch"},
      {"HasFullEpisodes 9", 496, 9, false, "launch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string cfg = test::ValidConfig();
    if (c.word) {
      test::PutWord(cfg, c.offset, c.value);
    } else {
      test::PutByte(cfg, c.offset, static_cast<std::uint8_t>(c.value));
    }
    dir.Write("quarvel.cfg", cfg);
    Start({"STARTUP"});
    EXPECT_EQ(Seen.mode, c.mode);
    EXPECT_EQ(dir.Read("quarvel.cfg"), cfg);  // never deleted for a bad value
  }
}

TEST_F(StartUpTest, ReloadModeSevenGivesTheReloadingDriverBatch) {
  std::string cfg = test::ValidConfig();
  test::PutByte(cfg, 497, 7);
  dir.Write("quarvel.cfg", cfg);
  // No argument means a plain start, the path that writes doomrun.bat.
  EXPECT_EQ(Start({}), 0);
  EXPECT_NE(dir.Read("doomrun.bat").find(":LOOP\r\n"), std::string::npos);
}

TEST_F(StartUpTest, WadDirLosesOneTrailingBackslash) {
  struct Case {
    const char* stored;
    const char* used;
  };
  for (const Case& c : {Case{"C:\\WADS\\", "C:\\WADS"}, Case{"C:\\", "C:"},
                        Case{"C:\\WADS", "C:\\WADS"}, Case{"", ""}, Case{"\\\\", "\\"}}) {
    SCOPED_TRACE(c.stored);
    std::string cfg = test::ValidConfig();
    test::PutText(cfg, 24, c.stored);
    dir.Write("quarvel.cfg", cfg);
    EXPECT_EQ(Start({"STARTUP"}), LaunchExit);
    EXPECT_EQ(Seen.settings.WadDir.View(), c.used);
  }
}

TEST_F(StartUpTest, FirstArgumentChoosesTheMode) {
  struct Case {
    const char* argument;
    const char* mode;  // empty: plain start
    int exitCode;
  };
  // The /C and /COLOR spellings match in either case, but STARTUP only in capitals. An argument
  // that is not recognised gives a plain start, not an error.
  const Case cases[] = {
      {"/C", "install", InstallExit},
      {"/c", "install", InstallExit},
      {"/COLOR", "colour", 0},
      {"/Color", "colour", 0},
      {"/colours", "colour", 0},
      {"/COLOUR", "colour", 0},
      {"/COLORS", "colour", 0},
      {"/COLOURSS", "", 0},
      {"STARTUP", "launch", LaunchExit},
      {"startup", "", 0},
      {"Startup", "", 0},
      {"", "", 0},
  };
  dir.Write("quarvel.cfg", test::ValidConfig());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    // Clears Seen and the program's state between cases; the files in dir stay, including the
    // configuration written above.
    SetUp();
    // The batch of an earlier plain start would otherwise be taken for this case's.
    std::filesystem::remove(dir.Path() / "doomrun.bat");
    EXPECT_EQ(Start({c.argument}), c.exitCode);
    EXPECT_EQ(Seen.mode, c.mode);
    // The colour editor and a plain start both exit with 0, so the batch helps to tell them apart.
    EXPECT_EQ(dir.Exists("doomrun.bat"), std::string(c.mode).empty());
  }
}

TEST_F(StartUpTest, LowerCaseStartupIsCarriedBehindStartup) {
  dir.Write("quarvel.cfg", test::ValidConfig());
  EXPECT_EQ(Start({"startup"}), 0);
  const std::string batch = dir.Read("doomrun.bat");
  // The batch calls the program again with the exact STARTUP first, and the user's own argument
  // follows it, padded with blanks.
  EXPECT_NE(batch.find("\r\nquarvel STARTUP startup        \r\n"), std::string::npos);
}

TEST_F(StartUpTest, PlainStartClearsTheScreenWritesTheBatchAndStuffsTheKeys) {
  dir.Write("quarvel.cfg", test::ValidConfig());
  dos::GotoXY(10, 5);
  // Gives the screen something to lose, so that the blank rows below prove it was cleared.
  dos::Write("left over");
  EXPECT_EQ(Start({}), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(test::Row(row), std::string(80, ' '));
  EXPECT_TRUE(dir.Exists("doomrun.bat"));
  // Seven letters of doomrun and the Enter that runs it.
  EXPECT_EQ(dos::BiosKeysWaiting(), 8);
  std::string typed;
  const std::uint8_t head = dos::PeekBiosByte(dos::KeyboardHeadOffset);
  for (int i = 0; i < 8; ++i) {
    std::uint8_t slot = static_cast<std::uint8_t>(head + 2 * i);
    // The BIOS key buffer is a ring of 16 words at offsets 30 to 60. From a head of 56 the slots
    // are 56, 58, 60 and then 62, which wraps to 30.
    if (slot > 60) slot = static_cast<std::uint8_t>(slot - 32);
    // The low byte of an entry is the character, the high byte its scan code.
    typed += static_cast<char>(dos::PeekBiosWord(slot) & 0xFF);
  }
  EXPECT_EQ(typed, "doomrun\r");
}

TEST_F(StartUpTest, ColourFileFillsAsManySlotsAsItHasBytes) {
  struct Case {
    std::string bytes;
    std::int16_t slotCount;
  };
  const Case cases[] = {
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9},
      {"\x01\x02\x03\x04\x05", 5},
      {"", 0},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 9},  // the rest is ignored
  };
  dir.Write("quarvel.cfg", test::ValidConfig());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    dir.Write("quarvel.clr", c.bytes);
    EXPECT_EQ(Start({"STARTUP"}), LaunchExit);
    EXPECT_EQ(Seen.colors.SlotCount, c.slotCount);
    for (std::size_t slot = 1; slot <= 9; ++slot) {
      // Slots beyond the file's bytes keep the configured colour. With five bytes, slot 5 holds
      // 0x05 and slot 6 still 0x76, although SlotCount is 5.
      const std::uint8_t expected = slot <= static_cast<std::size_t>(c.slotCount)
                                        ? static_cast<std::uint8_t>(slot)
                                        : static_cast<std::uint8_t>(0x70 + slot);  // configured
      EXPECT_EQ(Seen.colors.Slot[slot], expected) << "slot " << slot;
    }
  }
}

TEST_F(StartUpTest, ColourFileIsLookedForOnlyInTheStartDirectory) {
  dir.Write("quarvel.cfg", test::ValidConfig());
  dir.Write("prog/quarvel.clr", "\x01\x02");
  EXPECT_EQ(Start({"STARTUP"}), LaunchExit);
  // Reading the two-byte file in PROG would have given a count of 2 and 0x01 in slot 1. The
  // configuration is searched for there, the colour file is not.
  EXPECT_EQ(Seen.colors.SlotCount, 9);
  EXPECT_EQ(Seen.colors.Slot[1], 0x71);
}

TEST_F(StartUpTest, InstallSwitchRunsBeforeTheColourFileIsRead) {
  std::string cfg = test::ValidConfig();
  test::PutText(cfg, 2, "0x4C");
  dir.Write("quarvel.cfg", cfg);
  dir.Write("quarvel.clr", "\x01\x02\x03");
  EXPECT_EQ(Start({"/c"}), InstallExit);
  // Had the colour file been read first, the count would be 3.
  EXPECT_EQ(Seen.colors.SlotCount, 9);
  EXPECT_EQ(Seen.colors.Slot[1], 0x71);             // the configured colours, not the colour file's
  EXPECT_EQ(Seen.settings.IpxPort.View(), "0x4C");  // the wizard starts from the configured values
}

TEST_F(StartUpTest, ConfigurationThatCannotBeOpened) {
  if (!MakeUnreadable(dir.Path() / "quarvel.cfg"))
    GTEST_SKIP() << "no unreadable file for root here";
  dos::GotoXY(30, 10);
  // Two keys are waiting, so the count left over shows whether the message took one or emptied the
  // queue.
  test::Type({{'a', 30}, {'b', 48}});
  EXPECT_EQ(Start({"STARTUP"}), 0);
  EXPECT_EQ(Seen.mode, "");
  // The message has 22 characters, which with 58 blanks fill the row and leave the cursor in
  // column 23.
  EXPECT_EQ(test::Row(1), "Can't open QUARVEL.CFG" + std::string(58, ' '));
  EXPECT_EQ(dos::CursorColumn(), 23);  // no line break
  EXPECT_EQ(dos::CursorRow(), 1);
  EXPECT_EQ(dos::ScriptKeysLeft(), 1);  // exactly one key consumed
  // Unlike a file that is too short, one that cannot be opened is kept.
  EXPECT_TRUE(dir.Exists("quarvel.cfg"));
}

TEST_F(StartUpTest, ColourFileThatCannotBeReadIsFatal) {
  dir.Write("quarvel.cfg", test::ValidConfig());
  if (!MakeUnreadable(dir.Path() / "quarvel.clr"))
    GTEST_SKIP() << "no unreadable file for root here";
  const int code = Start({"STARTUP"});
  EXPECT_EQ(Seen.mode, "");
  EXPECT_GT(code, 0);
  EXPECT_LT(code, 200);
  EXPECT_TRUE(test::ScreenShows("Runtime error " + std::to_string(code))) << test::Screen();
}

}  // namespace
