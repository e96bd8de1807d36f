// A real engine (Debian's Chocolate Doom with Freedoom) started the way a
// launch batch file starts it: DOS paths and response files translated.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/exec.h"
#include "platform/files.h"
#include "platform/host_config.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const char* const Engine = "/usr/games/chocolate-doom";
const char* const Iwad = "/usr/share/games/doom/freedoom1.wad";

// A PWAD with one lump that is not a level.
std::string SmallPwad() {
  // The file is laid out as header, lump data, then directory. The header is 12 bytes (tag, lump
  // count, directory offset) and the one directory entry is 16 (offset, size, eight-byte name).
  std::string wad = "PWAD";
  // Appends v lowest byte first, as WAD files store their numbers: 16 becomes 10 00 00 00 in hex.
  auto word = [&wad](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wad += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  word(1);
  // The directory starts after the 12 header bytes and the 4 bytes of lump data, so this must
  // change with the length of the lump.
  word(16);
  wad += "HELO";
  word(12);
  word(4);
  // The explicit length keeps the NUL that pads the seven letters to eight; without it the string
  // would stop at the NUL.
  wad += std::string("QUARVEL\0", 8);
  return wad;
}

class RealEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves SetUp at once and the test body does not run, but TearDown still does.
    if (!fs::exists(Engine) || !fs::exists(Iwad))
      GTEST_SKIP() << "chocolate-doom or freedoom missing";
    test::ResetAll();
    dir_.Write("doom/maps.wad", SmallPwad());
    // The engine's start-up lines go to a file; timeout ends the game.
    dir_.Write("engine", "#!/bin/sh\nSDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME='" +
                             dir_.Path().string() + "' exec timeout 4 stdbuf -oL " + Engine +
                             " \"$@\" > '" + (dir_.Path() / "out").string() + "' 2>&1\n");
    chmod((dir_.Path() / "engine").c_str(), 0755);
    dir_.Write("config/quarvel/host.ini",
               "[commands]\ndoom = " + (dir_.Path() / "engine").string() + " -iwad " + Iwad +
                   " -nosound\n");
    // Must come before LoadHostConfig, which finds the host.ini written above through this
    // variable.
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  // Upper case on purpose: the file on the host is doom/maps.wad, so the tests pass only if the
  // translation finds its real spelling.
  [[nodiscard]] std::string Wad() const { return dir_.Dos() + "\\DOOM\\MAPS.WAD"; }
  test::TempDir dir_;
};

TEST_F(RealEngine, CommandLineReachesTheEngineWithHostPaths) {
  dos::RunProgram("doom", "-file " + Wad() + " -warp 1 3 -skill 4");
  const std::string out = dir_.Read("out");
  EXPECT_NE(out.find("adding " + (dir_.Path() / "doom" / "maps.wad").string()), std::string::npos)
      << out;
  // The engine counts skill from 0, so -skill 4 is reported as 3; -warp 1 3 gives episode 1, map
  // 3.
  EXPECT_NE(out.find("startskill 3  deathmatch: 0  startmap: 3  startepisode: 1"),
            std::string::npos)
      << out;
}

TEST_F(RealEngine, ResponseFileIsTranslatedToo) {
  dir_.Write("doom/doomrep.txt", "-file \r\n" + Wad() + " \r\n-warp \r\n2 \r\n5 \r\n-skill \r\n2");
  dos::RunProgram("doom", "@" + dir_.Dos() + "\\DOOM\\doomrep.txt");
  const std::string out = dir_.Read("out");
  EXPECT_NE(out.find("adding " + (dir_.Path() / "doom" / "maps.wad").string()), std::string::npos)
      << out;
  EXPECT_NE(out.find("startskill 1  deathmatch: 0  startmap: 5  startepisode: 2"),
            std::string::npos)
      << out;
}

}  // namespace
