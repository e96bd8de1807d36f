// Each DOOM engine Debian ships, named in host.ini and played headless
// through Quarvel's own questions. What the engine plays is judged from its
// own evidence: its command line in /proc and the lines it prints as it
// starts, never from what Quarvel shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doom/engine_profile.h"
#include "doom/wad_directory.h"
#include "net/net_machines.h"
#include "net/net_player.h"
#include "support/config_bytes.h"
#include "support/pwad_builder.h"

namespace {

namespace fs = std::filesystem;
using net_test::Player;

const std::string Freedoom1 = "/usr/share/games/doom/freedoom1.wad";
const std::string Freedoom2 = "/usr/share/games/doom/freedoom2.wad";

using Answers = std::vector<std::pair<std::string, std::string>>;

// One way of playing, the same for every engine.
struct Case {
  const char* name;
  bool doom2;  // the installed game is DOOM II
  Answers answers;
  std::string switches;  // what the engine's command line holds after its IWAD
};

// What one engine prints of each case (all of the lines, in any order).
struct Evidence {
  const char* engine;
  std::vector<std::vector<std::string>> lines;  // by case, in the order of Cases
};

// The PWAD of the auto-warp case, in the player's WAD folder.
const char* const PwadName = "MAP4.WAD";

const std::vector<Case> Cases{
    {"E2M4Skill3",
     false,
     {{"Play by yourself", "Home Enter"},
      {"Which Episode do you want to play?", "Home Down Enter"},
      {"Which Map do you want to warp to?", "Home Down Down Down Enter"},
      {"Which skill level do you want to play?", "Home Down Down Enter"}},
     "-warp 2 4 -skill 3"},
    {"RespawnFastTurbo150",
     false,
     {{"Play by yourself", "Home Down Enter"},
      {"Which Episode do you want to play?", "Home Enter"},
      {"Which Map do you want to warp to?", "Home Enter"},
      {"Turn ON Fast Moving Monsters", "End Up Enter"},
      {"Turn OFF Fast Moving Monsters", "End Enter"},
      {"How much of a speed increase", "Home Down Down Down Down Enter"},
      {"Which skill level do you want to play?", "Home Down Down Enter"}},
     "-episode 1 -respawn -skill 3 -fast -turbo 150"},
    {"PwadFoundByAutoWarp",
     false,
     {{"Play by yourself", "Home Enter"},
      {"Which Episode do you want to play?", "End Enter"},
      {"Looking for *.WAD", "Home Down Enter"},
      {"Load Another External Wad File", "Home Enter"},
      {"and Auto-Warp", "End Enter"},
      {"Which skill level do you want to play?", "Home Down Down Enter"}},
     "-file WADS/MAP4.WAD -warp 1 4 -skill 3"},
    {"Doom2Map07",
     true,
     {{"Play by yourself", "Home Enter"},
      {"Where is the map you want to play?", "Home Enter"},
      {"Which Map do you want to warp to?", "Home Down Down Down Down Down Down Enter"},
      {"Which skill level do you want to play?", "Home Down Down Enter"}},
     "-warp 7 -skill 3"},
};

const std::vector<Evidence> Engines{
    {"chocolate-doom",
     {{"startskill 2  deathmatch: 0  startmap: 4  startepisode: 2"},
      {"startskill 2  deathmatch: 0  startmap: 1  startepisode: 1", "turbo scale: 150%"},
      {"adding WADS/MAP4.WAD", "startskill 2  deathmatch: 0  startmap: 4  startepisode: 1"},
      {"startskill 2  deathmatch: 0  startmap: 7"}}},
    {"crispy-doom",
     {{"P_SetupLevel: E2M4 (freedoom1.wad) Normal"},
      {"P_SetupLevel: E1M1 (freedoom1.wad) Normal -respawn -fast", "turbo scale: 150%"},
      {"merging WADS/MAP4.WAD", "P_SetupLevel: E1M4 (MAP4.WAD) Normal"},
      {"P_SetupLevel: MAP07 (freedoom2.wad) Normal"}}},
    {"woof",
     {{"P_SetupLevel: E2M4 (freedoom1.wad)"},
      {"startskill 2  deathmatch: 0  startmap: 1  startepisode: 1", "turbo scale: 150%"},
      {"adding WADS/MAP4.WAD", "P_SetupLevel: E1M4 (MAP4.WAD)"},
      {"P_SetupLevel: MAP07 (freedoom2.wad)"}}},
    // DSDA-Doom says little as it starts: which game, and what it adds.
    {"dsda-doom",
     {{"Playing: The Ultimate DOOM"},
      {"Playing: The Ultimate DOOM"},
      {"adding WADS/MAP4.WAD"},
      {"Playing: DOOM 2: Hell on Earth"}}},
};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PWAD that replaces E1M4 with Freedoom's own E1M4: the level's marker and
// the ten lumps after it, read with the one WAD reader.
std::string LevelPwad() {
  const std::string iwad = ReadFile(Freedoom1);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(iwad.data()), iwad.size());
  const WadHeader header = ReadWadHeader(bytes.first<WadHeaderSize>());
  const auto entry = [&](std::uint64_t i) {
    return bytes.subspan(header.DirectoryOffset + i * WadEntrySize).first<WadEntrySize>();
  };
  std::vector<test::Lump> lumps;
  for (std::uint64_t i = 0; i < EntriesWithin(header, bytes.size()); ++i) {
    if (!LumpNameIs(entry(i), "E1M4")) continue;
    for (std::uint64_t k = i; k <= i + 10; ++k) {
      const WadEntry lump = ReadWadEntry(entry(k));
      lumps.push_back({std::string(lump.Name), iwad.substr(lump.Position, lump.Size)});
    }
    break;
  }
  return test::MakePwad(lumps);
}

// QUARVEL.CFG of a player who never networks, DOOM or DOOM II, with its
// external WADs in WADS below its folder.
std::string AloneConfig(const Player& player, bool doom2) {
  std::string cfg = net_test::PlayerConfig(player.Dos(), 5, "");
  test::PutText(cfg, 24, player.Dos() + "\\WADS");
  test::PutByte(cfg, 557, doom2 ? 1 : 0);
  return cfg;
}

std::string HostIni(const std::string& engine) {
  return "[commands]\ndoom = " + engine + " -iwad " + Freedoom1 + "\ndoom2 = " + engine +
         " -iwad " + Freedoom2 + "\n";
}

std::string MissingTools(const std::string& engine) {
  if (test::FindProgram(engine).empty()) return engine + " is not installed";
  if (!fs::exists(Freedoom1) || !fs::exists(Freedoom2)) return "freedoom is not installed";
  if (!test::HaveTmux()) return "tmux is not installed";
  return {};
}

class SinglePlay : public ::testing::TestWithParam<std::pair<std::size_t, std::size_t>> {};

TEST_P(SinglePlay, TheEnginePlaysWhatThePlayerAnswered) {
  const Evidence& engine = Engines[GetParam().first];
  const Case& c = Cases[GetParam().second];
  if (const std::string missing = MissingTools(engine.engine); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  Player player(HostIni(engine.engine), {}, false, engine.engine);
  player.Write("QUARVEL.CFG", AloneConfig(player, c.doom2));
  player.Write(std::string("WADS/") + PwadName, LevelPwad());
  player.Start();
  player.Pane().Answer(c.answers);
  const std::string wads = (player.Dir() / "WADS").string() + "/";
  const std::string iwad = c.doom2 ? Freedoom2 : Freedoom1;
  EXPECT_EQ(player.EngineCommandLine(), test::FindProgram(engine.engine) + " -iwad " + iwad + " " +
                                            Replaced(c.switches, "WADS/", wads))
      << player.Pane().Text();
  for (const std::string& line : engine.lines[GetParam().second]) {
    EXPECT_TRUE(player.EngineSays(Replaced(line, "WADS/", wads))) << line << "\n"
                                                                  << player.Read("engine.out");
  }
  // It plays on: an engine that refused a switch would have ended.
  EXPECT_EQ(player.Read("engine.out").find("nknown command line"), std::string::npos)
      << player.Read("engine.out");
  EXPECT_FALSE(player.EngineCommandLine().empty());
}

std::vector<std::pair<std::size_t, std::size_t>> AllSinglePlays() {
  std::vector<std::pair<std::size_t, std::size_t>> all;
  for (std::size_t e = 0; e < Engines.size(); ++e) {
    for (std::size_t c = 0; c < Cases.size(); ++c) all.emplace_back(e, c);
  }
  return all;
}

std::string NameOf(const ::testing::TestParamInfo<std::pair<std::size_t, std::size_t>>& info) {
  std::string name = Replaced(Engines[info.param.first].engine, "-", "_");
  return name + "_" + Cases[info.param.second].name;
}

INSTANTIATE_TEST_SUITE_P(Engines, SinglePlay, ::testing::ValuesIn(AllSinglePlays()), NameOf);

// Two players over IPX, each with the engine of its own host.ini: the first
// one started hosts. Each engine's lines say that it plays in the game, and
// by DOOM's own rules, the same for both.
struct NetworkPair {
  const char* host;
  const char* joiner;
};

class IpxGame : public ::testing::TestWithParam<NetworkPair> {};

// What an engine prints when it plays by the rules of DOS DOOM.
std::string DoomRulesLine(const std::string& engine) {
  return engine == "woof" ? "Ultimate Doom compatibility"
                          : "Emulating the behavior of the 'Ultimate Doom' executable.";
}

TEST_P(IpxGame, TwoPlayersPlayOneGame) {
  const NetworkPair pair = GetParam();
  for (const char* engine : {pair.host, pair.joiner}) {
    if (const std::string missing = MissingTools(engine); !missing.empty()) GTEST_SKIP() << missing;
  }
  if (const std::string missing = net_test::NoNamespaces(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  // A machine of their own, so that no broadcast leaves this computer.
  net_test::Machines machines;
  const std::string machine = machines.Add();
  ASSERT_FALSE(machine.empty());
  const std::string ipxPort = std::to_string(net_test::FreshPortOffset());
  std::vector<std::unique_ptr<Player>> players;
  for (const char* engine : {pair.host, pair.joiner}) {
    players.push_back(std::make_unique<Player>(HostIni(engine), machine, false, engine));
    players.back()->Write("QUARVEL.CFG", net_test::PlayerConfig(players.back()->Dos(), 3, ipxPort));
    players.back()->Start();
  }
  for (const auto& p : players) {
    p->Pane().Answer({{"How many players", "Home Enter"},
                      {"Which type of game", "Home Enter"},
                      {"Which Episode", "Home Down Enter"},
                      {"Which Map", "Home Enter"},
                      {"Which skill level", "Home Down Down Enter"}});
    if (p == players.front()) {
      ASSERT_TRUE(p->Pane().WaitFor("Hosting a game of 2 players")) << p->Pane().Text();
    }
  }
  const std::string port = std::to_string(2342 + std::stoi(ipxPort));
  const std::string hostLine = players[0]->EngineCommandLine();
  EXPECT_NE(hostLine.find(" -privateserver -port " + port + " -nodes 2 -episode 2 -skill 3"),
            std::string::npos)
      << hostLine;
  EXPECT_EQ(hostLine.find("-complevel vanilla") != std::string::npos,
            std::string(pair.host) == "woof")
      << hostLine;
  const std::string joinLine = players[1]->EngineCommandLine();
  EXPECT_NE(joinLine.find(" -connect "), std::string::npos) << joinLine;
  EXPECT_NE(joinLine.find(":" + port + " -episode 2 -skill 3"), std::string::npos) << joinLine;
  const char* engines[] = {pair.host, pair.joiner};
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(engines[k]);
    const Player& p = *players[k];
    EXPECT_TRUE(p.EngineSays("player " + std::to_string(k + 1) + " of 2 (2 nodes)"))
        << p.Read("engine.out");
    EXPECT_TRUE(p.EngineSays(DoomRulesLine(engines[k]))) << p.Read("engine.out");
  }
}

const NetworkPair Pairs[] = {
    {"chocolate-doom", "chocolate-doom"},
    {"crispy-doom", "crispy-doom"},
    {"woof", "woof"},
    {"chocolate-doom", "crispy-doom"},
    {"crispy-doom", "chocolate-doom"},
    {"chocolate-doom", "woof"},
    {"woof", "chocolate-doom"},
    {"crispy-doom", "woof"},
    {"woof", "crispy-doom"},
};

std::string PairName(const ::testing::TestParamInfo<NetworkPair>& info) {
  return Replaced(info.param.host, "-", "_") + "_hosts_" + Replaced(info.param.joiner, "-", "_");
}

INSTANTIATE_TEST_SUITE_P(Engines, IpxGame, ::testing::ValuesIn(Pairs), PairName);

// DSDA-Doom plays no network games: the answers end in one line that names
// what to install, exit code 1, and no engine started.
TEST(IpxGameWithoutNetworkPlay, OneLineNamesWhatToInstall) {
  if (const std::string missing = MissingTools("dsda-doom"); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  Player player(HostIni("dsda-doom"), "", false, "dsda-doom");
  player.Write("QUARVEL.CFG", net_test::PlayerConfig(player.Dos(), 3,
                                                     std::to_string(net_test::FreshPortOffset())));
  player.Start();
  player.Pane().Answer({{"How many players", "Home Enter"},
                        {"Which type of game", "Home Enter"},
                        {"Which Episode", "Home Enter"},
                        {"Which Map", "Home Enter"},
                        {"Which skill level", "Home Down Down Enter"}});
  const std::string line =
      "Network games need chocolate-doom, crispy-doom or woof-doom, not DSDA-Doom.";
  ASSERT_TRUE(player.Pane().WaitFor("EXIT=")) << player.Pane().Text();
  const std::string text = player.Pane().Text();
  EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("EXIT=1\n"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(player.Dir() / "engine.pid"));
}

}  // namespace
