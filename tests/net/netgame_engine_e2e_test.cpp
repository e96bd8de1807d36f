// What a host engine of the Chocolate Doom family is given for DOOM's
// network drivers: recording stand-ins in the engines' place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/host_config_file.h"
#include "net/net_machines.h"
#include "platform/dos/drive_table.h"
#include "platform/host/host_config.h"
#include "platform/netgame/netgame_engine.h"
#include "platform/shell/command_interpreter.h"
#include "platform/text/argument_words.h"
#include "support/harness.h"
#include "support/scoped_env.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

// A screen row without the blanks after its text.
std::string Line(int row) {
  std::string text = test::Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class NetgameEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    net_test::Machines::MoveHereWherePossible();
    test::ResetAll();
    for (const char* engine :
         {"chocolate-doom", "crispy-doom", "prboom-plus", "woof", "dsda-doom", "my-own-doom"}) {
      test::WriteStandIn(dir_.Path() / "bin" / engine, "echo " + std::string(engine) + " > '" +
                                                           Log().string() + "'\n" +
                                                           test::RecordArguments(Log()));
    }
    fs::create_symlink(dir_.Path() / "bin" / "chocolate-doom", dir_.Path() / "bin" / "doom");
    fs::create_directories(dir_.Path() / "doom");
    dir_.Write("wads/e1.wad", "PWAD");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  [[nodiscard]] fs::path Log() const { return dir_.Path() / "engine-args"; }
  // host.ini with these lines; DOOM's directory current.
  void Configure(const std::string& lines) const {
    fs::remove(Log());
    dir_.Write("config/quarvel/host.ini", lines);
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
    fs::remove_all(dir_.Path() / "doom");
    for (const auto& file : dos::SplitArguments(c.files)) dir_.Write("doom/" + file, "x");
    Configure("[commands]\ndoom = " + Engine("doom") + "\ndoom2 = " + Engine("crispy-doom") +
              "\n[network]\nrole = host\n");
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    EXPECT_EQ(dir_.Read("engine-args").substr(0, std::string(c.engine).size() + 1),
              std::string(c.engine) + "\n");
  }
}

// In a folder of both games a saved game is of the game that saved it in
// that slot: the DOOM II engine starts with the DOOM II IWAD.
TEST_F(NetgameEngine, ASavedGameStartsTheGameThatSavedIt) {
  const test::ScopedEnv data("XDG_DATA_HOME", (dir_.Path() / "data").string());
  for (const char* file : {"DOOM.EXE", "DOOM2.EXE", "DOOM.WAD", "DOOM2.WAD"}) {
    dir_.Write("doom/" + std::string(file), "x");
  }
  dir_.Write("data/crispy-doom/savegames/doom2.wad/doomsav4.dsg", std::string(64, 'S'));
  for (const char* slot : {"4", "3"}) {
    SCOPED_TRACE(slot);
    Configure("[commands]\ndoom = " + Engine("doom") + " -iwad DOOM.WAD\ndoom2 = " +
              Engine("crispy-doom") + " -iwad DOOM2.WAD\n[network]\nrole = host\n");
    dos::CommandInterpreter interpreter;
    interpreter.RunLine("ipxsetup -port 0 -nodes 2 -loadgame " + std::string(slot));
    EXPECT_EQ(dir_.Read("engine-args").substr(0, 30), std::string(slot) == "4"
                                                          ? "crispy-doom\n-iwad\nDOOM2.WAD\n-p"
                                                          : "chocolate-doom\n-iwad\nDOOM.WAD\n");
  }
}

// Woof hosts by DOOM's own rules, as Chocolate Doom and Crispy Doom play;
// a player who joins takes the host's rules.
TEST_F(NetgameEngine, WoofHostsByDoomsRules) {
  const struct {
    const char* network;
    const char* engineGets;
  } cases[] = {
      {"role = host",
       "woof\n-iwad\nf1.wad\n-complevel\nvanilla\n-privateserver\n-port\n2342\n"
       "-nodes\n2\n-episode\n1\n"},
      {"join = 10.0.0.5", "woof\n-iwad\nf1.wad\n-connect\n10.0.0.5:2342\n-episode\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.network);
    Configure("[commands]\ndoom = " + Engine("woof") + " -iwad f1.wad\n[network]\n" + c.network +
              "\n");
    dos::CommandInterpreter interpreter;
    interpreter.RunLine("ipxsetup -port 0 -nodes 2 -episode 1");
    EXPECT_EQ(dir_.Read("engine-args"), c.engineGets);
  }
}

// One line that fits the screen names what to install; nothing is started
// and the driver's exit code is 1.
TEST_F(NetgameEngine, EnginesWithoutNetworkPlayNameWhatToInstall) {
  const struct {
    const char* engine;
    const char* typed;
    const char* line;
  } cases[] = {
      {"dsda-doom", "ipxsetup -port 0 -nodes 2 -episode 1",
       "Network games need chocolate-doom, crispy-doom or woof-doom, not DSDA-Doom."},
      {"prboom-plus", "sersetup -com1 -answer",
       "Network games need chocolate-doom, crispy-doom or woof-doom, not PrBoom+."},
      {"my-own-doom", "sersetup -com1 -loadgame 2 -answer",
       "Network games need chocolate-doom, crispy-doom or woof-doom, not my-own-doom."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.engine);
    Configure("[commands]\ndoom = " + Engine(c.engine) + "\n[network]\nrole = host\n");
    dos::CommandInterpreter interpreter;
    interpreter.RunLine("cls");
    interpreter.RunLine(c.typed);
    EXPECT_EQ(Line(1), c.line);
    EXPECT_EQ(Line(2), "");
    EXPECT_FALSE(fs::exists(Log()));
    EXPECT_EQ(interpreter.ErrorLevel(), 1);
  }
  Configure("");
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("sersetup -com1 -answer");
  EXPECT_TRUE(test::ScreenShows("Bad command or file name"));
}

// DSDA-Doom has no -loadgame: the player reads why before anything starts,
// rather than playing a new game in place of the saved one.
TEST_F(NetgameEngine, ASwitchTheEngineLacksStopsTheStart) {
  Configure("[commands]\ndoom = " + Engine("dsda-doom") + " -iwad f1.wad\n");
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("cls");
  interpreter.RunLine("doom -loadgame 2");
  EXPECT_EQ(Line(1),
            "DSDA-Doom lacks -loadgame: install chocolate-doom, crispy-doom or woof-doom.");
  EXPECT_FALSE(fs::exists(Log()));
  EXPECT_EQ(interpreter.ErrorLevel(), 1);
  interpreter.RunLine("doom -warp 1 2 -skill 3");
  EXPECT_EQ(dir_.Read("engine-args"), "dsda-doom\n-iwad\nf1.wad\n-warp\n1\n2\n-skill\n3\n");
}

}  // namespace
