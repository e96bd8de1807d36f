// --help, -h and --version are the host program's own: answered on standard
// output with exit code 0 before the DOS program starts, nothing written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "doom/engine_profile.h"
#include "support/harness.h"
#include "support/host_tools.h"

namespace {

namespace fs = std::filesystem;

struct Answered {
  std::string out;
  int code = -1;
};

// Runs the program in an empty folder with an empty home; standard error is
// dropped, so `out` is standard output alone.
Answered RunQuarvelWith(const test::TempDir& dir, const std::string& arguments) {
  const std::string out = (dir.Path() / "out").string();
  const int status = std::system(("cd '" + (dir.Path() / "start").string() + "' && HOME='" +
                                  (dir.Path() / "home").string() +
                                  "' XDG_CONFIG_HOME= XDG_DATA_HOME= " + QUARVEL_BINARY + " " +
                                  arguments + " > '" + out + "' 2>/dev/null </dev/null")
                                     .c_str());
  Answered answered{dir.Read("out"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  fs::remove(out);
  return answered;
}

TEST(HostOptions, HelpAndVersionAnswerOnStandardOutputAndWriteNothing) {
  const test::TempDir dir;
  fs::create_directories(dir.Path() / "start");
  fs::create_directories(dir.Path() / "home");
  for (const char* help : {"--help", "-h", "--help STARTUP"}) {
    SCOPED_TRACE(help);
    const Answered answered = RunQuarvelWith(dir, help);
    EXPECT_EQ(answered.code, 0);
    EXPECT_TRUE(answered.out.starts_with("Usage: quarvel [/C | /COLOR | STARTUP]")) << answered.out;
    const std::string folder = (dir.Path() / "home" / ".local/share/quarvel").string();
    for (const std::string& names :
         {std::string("/C "), std::string("/COLOR "), std::string("STARTUP "),
          std::string("host.ini"), std::string("QUARVEL.CFG"), folder}) {
      EXPECT_NE(answered.out.find(names), std::string::npos) << names;
    }
    // The engine families with what each can do, every line within the
    // terminal's 80 columns.
    EXPECT_NE(answered.out.find("\n  dsda-doom       DSDA-Doom: DOOM's switches but -loadgame, no "
                                "network games\n"),
              std::string::npos);
    for (const EngineProfile& engine : EngineProfiles()) {
      EXPECT_NE(answered.out.find("\n  " + std::string(engine.Program) + " "), std::string::npos)
          << engine.Program;
    }
    std::istringstream lines(answered.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
  }
  const Answered version = RunQuarvelWith(dir, "--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "quarvel 17.0\n");
  // No screen, no DOOMRUN.BAT, no configuration, no folder of its own.
  EXPECT_TRUE(fs::is_empty(dir.Path() / "start"));
  EXPECT_TRUE(fs::is_empty(dir.Path() / "home"));
}

}  // namespace
