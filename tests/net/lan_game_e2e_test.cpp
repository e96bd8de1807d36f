// Network games on one machine, each player started as a user would: the
// IPX and modem answers of the launch questions become one real Chocolate
// Doom netgame, whoever starts first, on a machine with a LAN or without
// any network.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/net_machines.h"
#include "net/net_player.h"

namespace {

using net_test::Player;

class LanGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = net_test::MissingTools() + net_test::NoNamespaces();
        !missing.empty()) {
      GTEST_SKIP() << missing;
    }
  }
};

// Three players deathmatch, episode 2 map 3, "Hurt me plenty."; two players
// cooperative, episode 1, "Ultra-Violence.".
TEST_F(LanGame, IpxPlayersStartedTogetherPlayOneGame) {
  const struct {
    bool lan;  // the machine has a LAN card and a default route
    int players;
    const char* playersKeys;  // the players question
    const char* gameKeys;     // the kind of game
    bool deathmatch;
    const char* mapKeys;
    const char* skillKeys;
    const char* expected;  // what Chocolate Doom prints of the game
    bool staggered;        // the others start once the first one hosts
  } cases[] = {
      {true, 3, "Down Enter", "Down Down Enter", true, "Down Down Enter", "Up Enter",
       "startskill 2  deathmatch: 1  startmap: 3  startepisode: 2", false},
      {false, 2, "Enter", "Enter", false, "Enter", "Enter",
       "startskill 3  deathmatch: 0  startmap: 1  startepisode: 2", false},
      {false, 3, "Down Enter", "Enter", false, "Enter", "Enter",
       "startskill 3  deathmatch: 0  startmap: 1  startepisode: 2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.players) + (c.lan ? " on a LAN" : " without a network"));
    net_test::Machines machines;
    const std::string machine = machines.Add();
    ASSERT_FALSE(machine.empty());
    if (c.lan) {
      ASSERT_TRUE(machines.Wire(0, 0));
    }
    const std::string ipxPort = std::to_string(net_test::FreshPortOffset());
    std::vector<std::unique_ptr<Player>> players;
    for (int k = 0; k < c.players; ++k) {
      players.push_back(std::make_unique<Player>(net_test::ChocolateHostIni, machine));
      Player& p = *players.back();
      p.Write("QUARVEL.CFG", net_test::PlayerConfig(p.Dos(), 3, ipxPort));
      p.Start();
    }
    // Each question is answered by every player before the next one.
    for (auto& p : players) p->Answer("How many players", c.playersKeys);
    for (auto& p : players) p->Answer("Which type of game", c.gameKeys);
    if (c.deathmatch) {
      for (auto& p : players) p->Answer("What version rules", "Enter");
    }
    for (auto& p : players) p->Answer("Which Episode", "Down Enter");
    for (auto& p : players) p->Answer("Which Map", c.mapKeys);
    for (auto& p : players) {
      p->Answer("Which skill level", c.skillKeys);
      if (c.staggered && p == players.front()) {
        ASSERT_TRUE(p->Pane().WaitFor("Hosting a game of 3 players")) << p->Pane().Text();
        // Where the others can come from, while they are awaited.
        EXPECT_TRUE(p->Pane().WaitFor("This machine has no network: only players on it can join."))
            << p->Pane().Text();
      }
    }
    for (int k = 0; k < c.players; ++k) {
      SCOPED_TRACE(k);
      ASSERT_TRUE(players[static_cast<std::size_t>(k)]->EngineSays(
          " of " + std::to_string(c.players) + " (" + std::to_string(c.players) + " nodes)"))
          << players[static_cast<std::size_t>(k)]->Read("engine.out");
    }
    // Players 1..N, each once, all in the same game.
    std::string seen;
    for (auto& p : players) {
      const std::string out = p->Read("engine.out");
      EXPECT_NE(out.find(c.expected), std::string::npos) << out;
      const auto at = out.find("player ");
      ASSERT_NE(at, std::string::npos) << out;
      seen += out.substr(at + 7, 1);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, std::string("123").substr(0, static_cast<std::size_t>(c.players)));
    for (auto& p : players) p->StopEngine();
    for (auto& p : players) {
      ASSERT_TRUE(p->Pane().WaitUntil([&] {
        p->Pane().Keys("Enter");
        return p->Pane().Text().find("EXIT=") != std::string::npos;
      })) << p->Pane().Text();
      p->Pane().ExpectGivenBack();
    }
  }
}

}  // namespace
