// The command interpreter starting host programs: their exit codes reach
// ERRORLEVEL, and their arguments arrive as typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch_lines.h"
#include "platform/host/host_config.h"
#include "platform/shell/command_interpreter.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

using interpreter_test::Crlf;
using interpreter_test::ScreenHas;

class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    bin_ = dir_.Path() / "bin";
    fs::create_directories(bin_);
    // Copied into a string, because a later setenv can invalidate the pointer that getenv returns.
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The former PATH is replaced, not extended, so a program from the tester's own folders cannot
    // stand in for one a test expects to be missing.
    setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
  }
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
  dir_.Write("sub.bat", Crlf({"@echo sub %1 %2 %0", "@exit-code 3"}));
  // world is %1 and %% gives one percent sign, hence "hello world%". sub.bat leaves code 3, and
  // errorlevel N holds for codes of N or more, so three is shown but four is not. The label is
  // found although its case differs.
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
  // Still 3 from exit-code: nosuchprogram, which is not found, did not change it.
  EXPECT_EQ(interpreter.ErrorLevel(), 3);
}

// A host command whose program is not there is no success: the batch file
// sees ERRORLEVEL 1, as for an engine that may not start.
TEST_F(Interpreter, AHostCommandThatCannotStartSetsErrorlevelOne) {
  dos::HostConfig config;
  // The path points into the temporary folder, where nothing of that name is created, so the start
  // must fail.
  config.commands["mygame"] = {(dir_.Path() / "no-such-engine").string()};
  dos::SetHostConfig(config);
  dir_.Write("play.bat", Crlf({"@echo off", "mygame -warp 1", "if errorlevel 1 echo failed"}));
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("play");
  EXPECT_TRUE(ScreenHas("Cannot start " + (dir_.Path() / "no-such-engine").string() + "."));
  EXPECT_TRUE(ScreenHas("failed"));
  EXPECT_EQ(interpreter.ErrorLevel(), 1);
}

TEST_F(Interpreter, ShellCharactersArriveAsOneLiteralArgument) {
  StandIn("record",
          "for a in \"$@\"; do echo \"$a\"; done > '" + (dir_.Path() / "args").string() + "'");
  dos::CommandInterpreter interpreter;
  // Only the blanks split the line, which makes four arguments. Quotes, backquotes and $ arrive as
  // plain characters, since no host shell expands them on the way.
  interpreter.RunLine("record a;touch$(x) `id` $HOME 'q'");
  EXPECT_EQ(Recorded("args"), "a;touch$(x)\n`id`\n$HOME\n'q'\n");
  EXPECT_FALSE(dir_.Exists("x"));
}

}  // namespace
