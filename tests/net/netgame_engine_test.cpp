// What a host engine of the Chocolate Doom family is given for DOOM's
// network drivers: recording stand-ins in the engines' place.
#include "platform/netgame_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/command_interpreter.h"
#include "platform/exec.h"
#include "platform/files.h"
#include "platform/host_config.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

class NetgameEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    for (const char* engine : {"chocolate-doom", "crispy-doom", "prboom-plus"}) {
      // The name is written with a truncating > and the arguments follow it, so the log's first
      // line tells which engine ran.
      test::WriteStandIn(dir_.Path() / "bin" / engine, "echo " + std::string(engine) + " > '" +
                                                           Log().string() + "'\n" +
                                                           test::RecordArguments(Log()));
    }
    fs::create_symlink(dir_.Path() / "bin" / "chocolate-doom", dir_.Path() / "bin" / "doom");
    fs::create_directories(dir_.Path() / "doom");
    dir_.Write("wads/e1.wad", "PWAD");
  }
  // The environment variable and the loaded host configuration belong to the whole process and
  // would otherwise carry over into the next test.
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  [[nodiscard]] fs::path Log() const { return dir_.Path() / "engine-args"; }
  // host.ini with these lines; DOOM's directory current.
  void Configure(const std::string& lines) const {
    // A log left by the previous case could pass for this one's when no engine starts.
    fs::remove(Log());
    dir_.Write("config/quarvel/host.ini", lines);
    // Must be set before LoadHostConfig, which finds quarvel/host.ini through it.
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
    ASSERT_EQ(dos::ChangeDir(dir_.Dos() + "\\DOOM"), 0);
  }
  [[nodiscard]] std::string Engine(const std::string& name) const {
    return (dir_.Path() / "bin" / name).string();
  }
  test::TempDir dir_;
};

TEST_F(NetgameEngine, TheDriversSwitchesBecomeTheEnginesNetgame) {
  const std::string wad = dir_.Dos() + "\\WADS\\E1.WAD";
  const std::string hostWad = (dir_.Path() / "wads" / "e1.wad").string();
  // The command's own arguments come first, then those of host.ini, the network switches and the
  // game switches. A port is the base plus the driver's -port: 3000 + 2 = 3002, or 2342 + 2 = 2344
  // where host.ini names none. A joining engine gets no -nodes, and the dialled *70, prefix is
  // dropped.
  const struct {
    std::string hostIni;
    std::string typed;
    std::string engineGets;  // one argument a line, the program's name first
  } cases[] = {
      {"[network]\nport = 3000\nrole = host\narguments = -extratics 1\n",
       "ipxsetup -file " + wad + " -port 2 -nodes 3 -deathmatch -skill 3",
       "chocolate-doom\n-iwad\nf1.wad\n-extratics\n1\n-privateserver\n-port\n3002\n-nodes\n3\n"
       "-file\n" +
           hostWad + "\n-deathmatch\n-skill\n3\n"},
      {"[network]\njoin = 10.0.0.5\n", "ipxsetup -port 2 -nodes 2 -episode 3",
       "chocolate-doom\n-iwad\nf1.wad\n-connect\n10.0.0.5:2344\n-episode\n3\n"},
      {"", "sersetup -com2 -episode 1 -skill 4 -answer",
       "chocolate-doom\n-iwad\nf1.wad\n-privateserver\n-port\n2342\n-nodes\n2\n-episode\n1\n"
       "-skill\n4\n"},
      {"", "sersetup -com1 -loadgame 3 -dial *70,192.168.100.200:2400",
       "chocolate-doom\n-iwad\nf1.wad\n-connect\n192.168.100.200:2400\n-loadgame\n3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Configure("[commands]\ndoom = " + Engine("chocolate-doom") + " -iwad f1.wad\n" + c.hostIni);
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    EXPECT_EQ(dir_.Read("engine-args"), c.engineGets);
  }
}

// DOOM's command names its episode, DOOM II's a map or nothing; a saved
// game goes by the folder. A link named doom is followed to its engine.
TEST_F(NetgameEngine, TheGameOfTheCommandChoosesItsEngine) {
  // Two numbers after -warp mean an episode and a map, so "-warp 2 5" is DOOM; the single number
  // of "-warp 15" is a DOOM II map. With -loadgame the folder decides, and DOOM wins when both
  // games are there.
  const struct {
    const char* files;  // in DOOM's folder, blank-separated
    const char* typed;
    const char* engine;
  } cases[] = {
      {"DOOM.EXE DOOM2.EXE", "ipxsetup -port 0 -nodes 2 -episode 1 -skill 4", "chocolate-doom"},
      {"DOOM.EXE DOOM2.EXE", "ipxsetup -warp 2 5 -port 0 -nodes 2 -skill 4", "chocolate-doom"},
      {"DOOM.EXE DOOM2.EXE", "sersetup -warp 15 -com2 -skill 4", "crispy-doom"},
      {"DOOM.EXE DOOM2.EXE", "ipxsetup -port 0 -nodes 2 -warp 11 -skill 3", "crispy-doom"},
      {"DOOM.EXE DOOM2.EXE", "ipxsetup -port 0 -nodes 2 -skill 3", "crispy-doom"},
      {"DOOM2.EXE", "sersetup -com1 -loadgame 2", "crispy-doom"},
      {"DOOM2.WAD", "sersetup -com1 -loadgame 2", "crispy-doom"},
      {"DOOM.WAD DOOM2.WAD", "sersetup -com1 -loadgame 2", "chocolate-doom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Files of the previous case would otherwise influence the choice for a saved game.
    fs::remove_all(dir_.Path() / "doom");
    for (const auto& file : dos::SplitArguments(c.files)) dir_.Write("doom/" + file, "x");
    // The fixed role settles the lines that have neither -answer nor -dial; without it they would
    // ask to meet other players instead of hosting.
    Configure("[commands]\ndoom = " + Engine("doom") + "\ndoom2 = " + Engine("crispy-doom") +
              "\n[network]\nrole = host\n");
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    // The newline is compared too, so the whole name must match: 12 characters for "crispy-doom".
    EXPECT_EQ(dir_.Read("engine-args").substr(0, std::string(c.engine).size() + 1),
              std::string(c.engine) + "\n");
  }
}

TEST_F(NetgameEngine, OtherEnginesAndNoEngineSaySo) {
  Configure("[commands]\ndoom = " + Engine("prboom-plus") + "\n");
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("sersetup -com1 -answer");
  EXPECT_TRUE(test::ScreenShows("Cannot start a network game with " + Engine("prboom-plus")));
  EXPECT_FALSE(fs::exists(Log()));
  EXPECT_EQ(interpreter.ErrorLevel(), 1);
  Configure("");
  interpreter.RunLine("sersetup -com1 -answer");
  EXPECT_TRUE(test::ScreenShows("Bad command or file name"));
}

}  // namespace
