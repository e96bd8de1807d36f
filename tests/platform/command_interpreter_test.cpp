#include "platform/command_interpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/exec.h"
#include "platform/files.h"
#include "platform/host_config.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

// Ends each line with CR LF, the last one included, as DOS batch files do.
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Finds a row of the screen that starts with the text.
bool ScreenHas(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    // Matches at the first column only, so text further along a row does not count.
    if (test::Row(row).rfind(text, 0) == 0) return true;
  }
  return false;
}

class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    bin_ = dir_.Path() / "bin";
    fs::create_directories(bin_);
    // Copied into a string because setenv() may invalidate the pointer; getenv() returns null when
    // PATH is not set.
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  // The environment belongs to the whole process, so later tests would inherit the changed PATH.
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  // A host program on PATH: records its arguments one per line, then exits.
  void StandIn(const std::string& name, const std::string& body) const {
    test::WriteStandIn(bin_ / name, body);
  }
  std::string Recorded(const std::string& name) const { return dir_.Read(name); }

  test::TempDir dir_;
  fs::path bin_;
  std::string oldPath_;
};

TEST_F(Interpreter, BatchSubset) {
  // The called file ends with error level 3, which the caller tests after it returns.
  dir_.Write("sub.bat", Crlf({"@echo sub %1 %2 %0", "@exit-code 3"}));
  // "if errorlevel N" holds for N and above, so a level of 3 passes the test for 3, fails the one
  // for 4 and makes the "not" row false.
  dir_.Write("test.bat", Crlf({"@echo off", "rem nothing", "echo hello %1%%", "echo.", "goto SKIP",
                               "echo skipped", ":skip", "call sub.bat a b",
                               "if errorlevel 4 echo four", "if errorlevel 3 echo three",
                               "if not errorlevel 3 echo not", "nosuchprogram", "echo end"}));
  StandIn("exit-code", "exit $1");
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("test world");
  EXPECT_TRUE(ScreenHas("hello world%"));
  EXPECT_FALSE(ScreenHas("skipped"));
  EXPECT_TRUE(ScreenHas("sub a b sub.bat"));
  EXPECT_TRUE(ScreenHas("three"));
  EXPECT_FALSE(ScreenHas("four"));
  EXPECT_FALSE(ScreenHas("not"));
  EXPECT_TRUE(ScreenHas("Bad command or file name"));
  EXPECT_TRUE(ScreenHas("end"));
  // The unknown command before the last echo leaves the level at 3.
  EXPECT_EQ(interpreter.ErrorLevel(), 3);
}

// A batch file that calls itself ends with a message instead of using up
// the stack; batch files called inside one another run as deep as anyone needs.
TEST_F(Interpreter, CallsNestAsDeepAsUsedButNotWithoutEnd) {
  dir_.Write("self.bat", Crlf({"@call self"}));
  dir_.Write("a.bat", Crlf({"@call b", "@echo a done"}));
  dir_.Write("b.bat", Crlf({"@call c", "@echo b done"}));
  dir_.Write("c.bat", Crlf({"@echo c done"}));
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("self");
  EXPECT_TRUE(ScreenHas("Batch files nested too deeply"));
  // The same interpreter must still work after the endless call was stopped, so the nesting depth
  // has to be counted back down.
  interpreter.RunLine("a");
  EXPECT_TRUE(ScreenHas("c done"));
  EXPECT_TRUE(ScreenHas("b done"));
  EXPECT_TRUE(ScreenHas("a done"));
}

TEST_F(Interpreter, EchoOnShowsPromptAndLine) {
  dir_.Write("show.bat", Crlf({"echo visible"}));
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("show");
  EXPECT_TRUE(ScreenHas(dos::GetCurrentDir() + ">echo visible"));
  // The prompt row does not start with this word, so only the echo's own output can match.
  EXPECT_TRUE(ScreenHas("visible"));
}

// DOOMRUN.BAT and DOOMTMP.BAT as the program writes them: tests/launch/dos_cycle_test.cpp.

TEST_F(Interpreter, ShellCharactersArriveAsOneLiteralArgument) {
  StandIn("record",
          "for a in \"$@\"; do echo \"$a\"; done > '" + (dir_.Path() / "args").string() + "'");
  dos::CommandInterpreter interpreter;
  // The line splits at blanks alone into four arguments. A host shell would have run the parts in
  // $( ) and backquotes, replaced $HOME and removed the quotes.
  interpreter.RunLine("record a;touch$(x) `id` $HOME 'q'");
  EXPECT_EQ(Recorded("args"), "a;touch$(x)\n`id`\n$HOME\n'q'\n");
  EXPECT_FALSE(dir_.Exists("x"));
}

// An engine that discovery found plays `doom` unless the folder holds a DOS
// DOOM.EXE, which then runs (in DOSBox); a host.ini command always plays.
std::string ranProgram;
// Takes the place of the real runner, so no program starts; it keeps the name for the test and
// reports success.
int RecordRun(std::string_view program, std::string_view) {
  ranProgram = std::string(program);
  return 0;
}

TEST_F(Interpreter, DiscoveredEngineGivesWayToADosProgramOfThatName) {
  dos::CommandInterpreter interpreter;
  interpreter.SetProgramRunner(RecordRun);
  dos::SetDefaultCommand("doom", {"/usr/games/chocolate-doom", "-iwad", "freedoom1.wad"});
  interpreter.RunLine("doom -warp 1 1");
  EXPECT_EQ(ranProgram, "doom");

  // The length is given because the text ends in a zero byte, which a plain C string would lose.
  dir_.Write("doom.exe", std::string("MZ\x90\0", 4));
  interpreter.RunLine("doom -warp 1 1");
  // The full DOS path, not the bare name, shows that the program in the folder was chosen.
  EXPECT_EQ(ranProgram, dos::GetCurrentDir() + "\\doom.EXE");
  EXPECT_FALSE(dos::HasHostCommand("doom", ranProgram));

  dir_.Write("config/quarvel/host.ini", "[commands]\ndoom = chocolate-doom\n");
  setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
  ASSERT_EQ(dos::LoadHostConfig(), "");
  unsetenv("XDG_CONFIG_HOME");
  // doom.exe is still in the folder, but the command from host.ini now comes first.
  interpreter.RunLine("doom -warp 1 1");
  EXPECT_EQ(ranProgram, "doom");
  // The host configuration outlives the test, so its doom command would otherwise reach the next
  // one.
  dos::ResetHostConfig();
}

}  // namespace
