#include "platform/shell/command_interpreter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/host_config_file.h"
#include "batch_lines.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/drive_table.h"
#include "platform/host/host_config.h"
#include "platform/shell/program_dispatch.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;
using interpreter_test::Crlf;
using interpreter_test::ScreenHas;

class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  test::TempDir dir_;
};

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

// DOOMRUN.BAT and DOOMTMP.BAT as the program writes them: tests/launch/dos_cycle_e2e_test.cpp.

// Which program a command word runs: host.ini's command (the player's
// word), then what the current directory holds (DOS programs, batch files and
// host programs alike), then the engine discovery found, then PATH. A link to
// that engine (Quarvel's own DOOM folder holds one) stands for its command.
std::string ranProgram;
// Takes the place of the real runner, so no program starts; it keeps the name for the test and
// reports success.
int RecordRun(std::string_view program, std::string_view) {
  ranProgram = std::string(program);
  return 0;
}

struct CommandOrderCase {
  const char* name;
  bool hostIni;                   // host.ini names a `doom` command
  std::vector<const char*> here;  // files of the current directory
  std::vector<const char*> path;  // files of a PATH directory
  const char* runs;               // "doom": the host command; else the file run
};

TEST_F(Interpreter, ACommandWordRunsHostIniThenTheFolderThenTheFoundEngineThenPath) {
  const std::string engine = (dir_.Path() / "games" / "engine").string();
  const CommandOrderCase cases[] = {
      {"FoundEngineAlone", false, {}, {}, "doom"},
      {"DosProgramHere", false, {"doom.exe"}, {}, "\\DOOM.EXE"},
      {"HostProgramHere", false, {"doom"}, {}, "\\DOOM"},
      {"LinkToTheFoundEngineHere", false, {"doom->engine"}, {}, "doom"},
      {"HostProgramAlongPath", false, {}, {"doom"}, "doom"},
      {"DosProgramAlongPath", false, {}, {"doom.exe"}, "doom"},
      {"HostIniOverAProgramHere", true, {"doom", "doom.exe"}, {}, "doom"},
      {"HostIniOverABatchFileHere", true, {"doom.bat"}, {}, "doom"},
  };
  const fs::path bin = dir_.Path() / "bin";
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  for (const CommandOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    test::TempDir here;
    fs::remove_all(bin);
    fs::create_directories(bin);
    test::WriteStandIn(engine, "exit 0");
    auto place = [&engine](const fs::path& dir, std::string file) {
      if (file == "doom->engine") {
        fs::create_symlink(engine, dir / "DOOM");
      } else if (file.ends_with(".exe")) {
        test::WriteStandIn(dir / file, "");
        std::ofstream(dir / file, std::ios::binary) << std::string("MZ\x90\0", 4);
      } else if (file.ends_with(".bat")) {
        std::ofstream(dir / file) << "@echo batch ran\r\n";
      } else {
        test::WriteStandIn(dir / file, "exit 0");
      }
    };
    for (const char* file : c.here) place(here.Path(), file);
    for (const char* file : c.path) place(bin, file);
    if (c.hostIni) {
      here.Write("config/quarvel/host.ini", "[commands]\ndoom = chocolate-doom\n");
      setenv("XDG_CONFIG_HOME", (here.Path() / "config").c_str(), 1);
      ASSERT_EQ(dos::LoadHostConfig(), "");
      unsetenv("XDG_CONFIG_HOME");
    }
    dos::SetFoundGameCommand("doom", {engine, false, "/usr/share/games/doom/freedoom1.wad"});
    dos::CommandInterpreter interpreter;
    interpreter.SetProgramRunner(RecordRun);
    ranProgram.clear();
    interpreter.RunLine("doom -warp 1 1");
    const std::string runs = c.runs;
    std::string ran = ranProgram;
    if (runs != "doom") {
      for (char& ch : ran) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(ran, runs == "doom" ? runs : here.Dos() + runs);
    EXPECT_FALSE(ScreenHas("batch ran"));
  }
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
