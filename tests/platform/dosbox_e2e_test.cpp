// DOS programs (MZ .EXE, .COM) run in DOSBox: the drive table mounted under
// the same letters, the same current directory, the command line unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/host_config_file.h"
#include "platform/dos/drive_table.h"
#include "platform/host/host_config.h"
#include "platform/shell/command_interpreter.h"
#include "support/harness.h"
#include "support/host_tools.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

// Runs DOS programs through the command interpreter and checks what reaches DOSBox and what comes
// back as the error level. The fixture puts a small MZ .EXE and a .COM file in a host directory
// that becomes drive D:. Each test first calls Configure, which writes host.ini, loads it and
// makes D:\GAMES\DOOM current, and then hands a typed line to RunLine. DOSBox is a recording
// script, a missing command or, where installed, the real program.
class DosBox : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    fs::create_directories(dir_.Path() / "d" / "games" / "doom");
    dir_.Write("d/games/doom/doom.exe", std::string("MZ\x90\0", 4));
    dir_.Write("d/games/doom/setup.com", "\xB8\x00\x4C\xCD\x21");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  // host.ini with drive D: and this DOSBox command; D:\GAMES\DOOM current.
  void Configure(const std::string& dosbox) const {
    dir_.Write("config/quarvel/host.ini", "[drives]\nD = " + (dir_.Path() / "d").string() +
                                              "\n[dosbox]\ncommand = " + dosbox + "\n");
    // The variable must be set before the load, which finds host.ini through it. The drive change
    // follows because D: exists only once the configuration is loaded.
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
    ASSERT_EQ(dos::ChangeDrive('D'), 0);
    ASSERT_EQ(dos::ChangeDir("D:\\GAMES\\DOOM"), 0);
  }
  test::TempDir dir_;
};

TEST_F(DosBox, RunsTheProgramWithTheDrivesMountedInTheSameDirectory) {
  const struct {
    const char* typed;
    const char* line;  // the command DOSBox's shell runs
  } cases[] = {
      {"doom @DOOMREP.TXT", "D:\\GAMES\\DOOM\\DOOM.EXE @DOOMREP.TXT"},
      {"setup -com2 -dial 555;1 -file D:\\WADS\\E1.WAD",
       "D:\\GAMES\\DOOM\\SETUP.COM -com2 -dial 555;1 -file D:\\WADS\\E1.WAD"},
  };
  const fs::path log = dir_.Path() / "dosbox-args";
  test::WriteStandIn(dir_.Path() / "dosbox", test::RecordArguments(log) + "\nexit 7");
  Configure((dir_.Path() / "dosbox").string() + " -fastlaunch");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    fs::remove(log);
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    // The configured command's own option comes first, then one -c for each shell command. D: is
    // made current before cd, whose path therefore names no drive. The program gets its full path
    // and extension, while its arguments stay as typed.
    EXPECT_EQ(dir_.Read("dosbox-args"),
              "-fastlaunch\n-c\nmount C \"/\"\n-c\nmount D \"" + (dir_.Path() / "d").string() +
                  "\"\n-c\nD:\n-c\ncd \\GAMES\\DOOM\n-c\n" + c.line + "\n-c\nexit\n");
    EXPECT_EQ(interpreter.ErrorLevel(), 7);
  }
}

TEST_F(DosBox, AMissingDosBoxIsNamed) {
  Configure("no-such-dosbox");
  // The 3 given here is still the error level at the end: a program that could not be started does
  // not change it.
  dos::CommandInterpreter interpreter(3);
  interpreter.RunLine("doom");
  EXPECT_TRUE(test::ScreenShows(
      "Cannot run the DOS program D:\\GAMES\\DOOM\\DOOM.EXE: DOSBox is not installed."));
  EXPECT_TRUE(test::ScreenShows("Install dosbox, or name a host command for it in "));
  EXPECT_EQ(interpreter.ErrorLevel(), 3);
}

// mov ah,3Ch / create OUT.TXT; write the command tail (PSP 80h, 81h); close;
// exit with 0.
const char WriteTailCom[] =
    "\xB4\x3C\x31\xC9\xBA\x23\x01\xCD\x21\x72\x13\x89\xC3\xB4\x40\x8A\x0E\x80\x00\x30\xED"
    "\xBA\x81\x00\xCD\x21\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21OUT.TXT";

TEST_F(DosBox, RealDosBoxRunsAComProgramWithItsCommandLine) {
  const std::string dosbox = test::FindProgram("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed";
  // The code holds zero bytes, so the length is passed explicitly. sizeof also counts the
  // literal's closing zero, which ends the file name for DOS. That name follows 35 bytes of code,
  // and a .COM file loads at 100h, hence the address 123h in the code.
  dir_.Write("d/games/doom/write.com", std::string(WriteTailCom, sizeof WriteTailCom));
  const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", dir_.Path().c_str(), 1);  // DOSBox writes its settings there
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // DOSBox's own messages go to a file; timeout ends a DOSBox that hangs.
  test::WriteStandIn(dir_.Path() / "quiet-dosbox", "exec timeout 30 " + dosbox + " \"$@\" > '" +
                                                       (dir_.Path() / "dosbox.log").string() +
                                                       "' 2>&1");
  Configure((dir_.Path() / "quiet-dosbox").string());
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("write -file @DOOMREP.TXT -warp 1 3");
  // The environment is put back before the first ASSERT, because a failed one leaves the test at
  // once.
  setenv("HOME", oldHome.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(dir_.Exists("d/games/doom/OUT.TXT")) << dir_.Read("dosbox.log");
  // The command tail begins with the blank that separates the program's name from its arguments.
  EXPECT_EQ(dir_.Read("d/games/doom/OUT.TXT"), " -file @DOOMREP.TXT -warp 1 3");
}

}  // namespace
