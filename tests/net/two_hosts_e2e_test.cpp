// An IPX game between two hosts of one LAN: two machines joined by a
// cable, one player on each, the host found across the wire.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "net/net_machines.h"
#include "net/net_player.h"

namespace {

using net_test::Player;

class TwoHosts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = net_test::MissingTools() + net_test::NoNamespaces();
        !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    a_ = machines_.Add();
    b_ = machines_.Add();
    if (a_.empty() || b_.empty() || !machines_.Wire(0, 1)) {
      GTEST_SKIP() << "network namespaces are not available here";
    }
  }
  // Cooperative, episode 1, map 1, "Ultra-Violence." in an IPX game of 2.
  static void AnswerTheQuestions(const Player& p) {
    p.Answer("How many players", "Enter");
    p.Answer("Which type of game", "Enter");
    p.Answer("Which Episode", "Enter");
    p.Answer("Which Map", "Enter");
    p.Answer("Which skill level", "Enter");
  }
  net_test::Machines machines_;
  std::string a_;  // runs a command on 10.77.0.1
  std::string b_;  // on 10.77.0.2
};

TEST_F(TwoHosts, IpxPlayersFindEachOtherAcrossTheLan) {
  Player first(net_test::ChocolateHostIni, a_);
  Player second(net_test::ChocolateHostIni, b_);
  for (Player* p : {&first, &second}) {
    p->Write("QUARVEL.CFG", net_test::PlayerConfig(p->Dos(), 3, "1"));
    p->Start();
  }
  for (Player* p : {&first, &second}) p->Answer("How many players", "Enter");
  for (Player* p : {&first, &second}) p->Answer("Which type of game", "Down Down Down Enter");
  for (Player* p : {&first, &second}) p->Answer("What version rules", "Down Enter");
  for (Player* p : {&first, &second}) p->Answer("Which Episode", "Enter");
  for (Player* p : {&first, &second}) p->Answer("Which Map", "Down Enter");
  for (Player* p : {&first, &second}) p->Answer("How much of a speed", "Enter");
  for (Player* p : {&first, &second}) {
    ASSERT_TRUE(p->EngineSays(" of 2 (2 nodes)")) << p->Read("engine.out") << p->Pane().Text();
    EXPECT_NE(p->Read("engine.out").find("deathmatch: 2  startmap: 2  startepisode: 1"),
              std::string::npos)
        << p->Read("engine.out");
  }
  // One hosts on its machine, the other reached it over the cable.
  const std::string joined = first.Read("engine.out") + second.Read("engine.out");
  EXPECT_NE(joined.find("Connected to local server"), std::string::npos) << joined;
  EXPECT_TRUE(joined.find("Connected to 10.77.0.1:2343") != std::string::npos ||
              joined.find("Connected to 10.77.0.2:2343") != std::string::npos)
      << joined;
}

// What the host reads out to a friend is all the friend needs: that one
// address in host.ini, and the two play.
TEST_F(TwoHosts, AFriendJoinsAtTheAddressTheHostReadsOut) {
  Player host(net_test::ChocolateHostIni + "[network]\nrole = host\n", a_);
  host.Write("QUARVEL.CFG", net_test::PlayerConfig(host.Dos(), 3, "0"));
  host.Start();
  AnswerTheQuestions(host);
  const std::string says = "Players on other machines join at ";
  ASSERT_TRUE(host.Pane().WaitFor(says)) << host.Pane().Text();
  const std::string text = host.Pane().Text();
  const auto at = text.find(says) + says.size();
  std::string address = text.substr(at, text.find('\n', at) - at);
  while (!address.empty() && (address.back() == ' ' || address.back() == '.')) address.pop_back();
  EXPECT_EQ(address, "10.77.0.1:2342");

  Player friendly(net_test::ChocolateHostIni + "[network]\njoin = " + address + "\n", b_);
  friendly.Write("QUARVEL.CFG", net_test::PlayerConfig(friendly.Dos(), 3, "0"));
  friendly.Start();
  AnswerTheQuestions(friendly);
  for (const Player* p : {&host, &friendly}) {
    ASSERT_TRUE(p->EngineSays(" of 2 (2 nodes)")) << p->Read("engine.out") << p->Pane().Text();
  }
  EXPECT_NE(friendly.Read("engine.out").find("Connected to 10.77.0.1"), std::string::npos)
      << friendly.Read("engine.out");
}

// A player who only joins waits for a host, sees who is about to host, and
// can give up with Esc: the run ends as Esc at a question ends it.
TEST_F(TwoHosts, AJoiningPlayerSeesWhomItWaitsForAndLeavesWithEsc) {
  Player joining(net_test::ChocolateHostIni + "[network]\nrole = join\n", a_);
  Player host(net_test::ChocolateHostIni + "[network]\nrole = host\n", b_);
  // The host's engine never opens the game's port: the host stays about to host.
  test::WriteStandIn(host.Dir() / "bin" / "chocolate-doom",
                     "echo $$ > '" + (host.Dir() / "engine.pid").string() + "'\nexec sleep 60");
  for (Player* p : {&joining, &host}) {
    p->Write("QUARVEL.CFG", net_test::PlayerConfig(p->Dos(), 3, "0"));
    p->Start();
  }
  AnswerTheQuestions(joining);
  ASSERT_TRUE(joining.Pane().WaitFor(
      "Waiting for a host of the game on UDP port 2342 on this network; Esc leaves."))
      << joining.Pane().Text();
  AnswerTheQuestions(host);
  ASSERT_TRUE(joining.Pane().WaitFor("Waiting for the player at 10.77.0.2 to open the game."))
      << joining.Pane().Text();
  joining.Pane().Keys("Escape");
  joining.Pane().ExpectGivenBack();
  EXPECT_NE(joining.Pane().Text().find("EXIT=200"), std::string::npos) << joining.Pane().Text();
  EXPECT_FALSE(std::filesystem::exists(joining.Dir() / "engine.pid"));
}

}  // namespace
