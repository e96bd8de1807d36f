// A real engine (Debian's Chocolate Doom with Freedoom) started the way a
// launch batch file starts it: DOS paths and response files translated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/host_config_file.h"
#include "platform/dos/files.h"
#include "platform/host/host_config.h"
#include "platform/shell/program_dispatch.h"
#include "support/harness.h"
#include "support/host_tools.h"
#include "support/pwad_builder.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

const char* const Iwad = "/usr/share/games/doom/freedoom1.wad";

class RealEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string engine = test::FindProgram("chocolate-doom");
    if (engine.empty() || !fs::exists(Iwad)) GTEST_SKIP() << "chocolate-doom or freedoom missing";
    test::ResetAll();
    dir_.Write("doom/maps.wad", test::MakePwad({{"QUARVEL", "HELO"}}));  // no level in it
    // The engine's start-up lines go to a file; timeout ends the game.
    test::WriteStandIn(dir_.Path() / "engine",
                       "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME='" + dir_.Path().string() +
                           "' exec timeout 4 stdbuf -oL " + engine + " \"$@\" > '" +
                           (dir_.Path() / "out").string() + "' 2>&1");
    dir_.Write("config/quarvel/host.ini",
               "[commands]\ndoom = " + (dir_.Path() / "engine").string() + " -iwad " + Iwad +
                   " -nosound\n");
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  [[nodiscard]] std::string Wad() const { return dir_.Dos() + "\\DOOM\\MAPS.WAD"; }
  test::TempDir dir_;
};

TEST_F(RealEngine, CommandLineReachesTheEngineWithHostPaths) {
  // The exit code is timeout's; the engine's own lines tell what it got.
  static_cast<void>(dos::RunProgram("doom", "-file " + Wad() + " -warp 1 3 -skill 4"));
  const std::string out = dir_.Read("out");
  EXPECT_NE(out.find("adding " + (dir_.Path() / "doom" / "maps.wad").string()), std::string::npos)
      << out;
  EXPECT_NE(out.find("startskill 3  deathmatch: 0  startmap: 3  startepisode: 1"),
            std::string::npos)
      << out;
}

TEST_F(RealEngine, ResponseFileIsTranslatedToo) {
  dir_.Write("doom/doomrep.txt", "-file \r\n" + Wad() + " \r\n-warp \r\n2 \r\n5 \r\n-skill \r\n2");
  static_cast<void>(dos::RunProgram("doom", "@" + dir_.Dos() + "\\DOOM\\doomrep.txt"));
  const std::string out = dir_.Read("out");
  EXPECT_NE(out.find("adding " + (dir_.Path() / "doom" / "maps.wad").string()), std::string::npos)
      << out;
  EXPECT_NE(out.find("startskill 1  deathmatch: 0  startmap: 5  startepisode: 2"),
            std::string::npos)
      << out;
}

}  // namespace
