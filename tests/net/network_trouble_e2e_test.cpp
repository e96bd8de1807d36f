// Network trouble on one machine ends with a message that says what is
// wrong and what to change, and no engine is started.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/net_machines.h"
#include "net/net_player.h"

namespace {

namespace fs = std::filesystem;
using net_test::Player;

class NetworkTrouble : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = net_test::MissingTools() + net_test::NoNamespaces();
        !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    machine_ = machines_.Add();
    if (machine_.empty()) GTEST_SKIP() << "network namespaces are not available here";
  }
  // A player of an IPX game of 2 on this IPX port, started and through the
  // questions: cooperative, episode 1, map 1, "Ultra-Violence.".
  std::unique_ptr<Player> StartPlayer(const std::string& ipxPort) const {
    auto p = std::make_unique<Player>(net_test::ChocolateHostIni, machine_);
    p->Write("QUARVEL.CFG", net_test::PlayerConfig(p->Dos(), 3, ipxPort));
    p->Start();
    return p;
  }
  static void AnswerTheQuestions(const Player& p) {
    p.Answer("How many players", "Enter");
    p.Answer("Which type of game", "Enter");
    p.Answer("Which Episode", "Enter");
    p.Answer("Which Map", "Enter");
    p.Answer("Which skill level", "Enter");
  }
  // The run has ended with this code, and no engine was started.
  static void ExpectEndedWithoutAGame(const Player& p, const std::string& code) {
    ASSERT_TRUE(p.Pane().WaitFor("EXIT=")) << p.Pane().Text();
    EXPECT_NE(p.Pane().Text().find("EXIT=" + code), std::string::npos) << p.Pane().Text();
    EXPECT_FALSE(fs::exists(p.Dir() / "engine.pid"));
  }
  net_test::Machines machines_;
  std::string machine_;
};

// The player who would host reads which port is taken and what to change;
// nobody is told to join a port where no game is.
TEST_F(NetworkTrouble, AGamePortHeldByAnotherProgramIsNamedBeforeAnyoneJoins) {
  const int ipxPort = net_test::FreshPortOffset();
  const std::string port = std::to_string(2342 + ipxPort);
  ASSERT_TRUE(machines_.HoldPort(0, 2342 + ipxPort, false));
  std::vector<std::unique_ptr<Player>> players;
  for (int k = 0; k < 2; ++k) players.push_back(StartPlayer(std::to_string(ipxPort)));
  for (auto& p : players) AnswerTheQuestions(*p);
  for (auto& p : players) {
    ASSERT_TRUE(p->Pane().WaitFor("Cannot host: UDP port " + port +
                                  " is taken by another program on this machine."))
        << p->Pane().Text();
    const std::string text = p->Pane().Text();
    EXPECT_NE(text.find("Choose another IPX port, or another port = in the [network] section of"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("/config/quarvel/host.ini; every player needs the same."),
              std::string::npos)
        << text;
    ExpectEndedWithoutAGame(*p, "1");
  }
}

// The launch batch writes "-port   -nodes 2" for an IPX port of blanks.
TEST_F(NetworkTrouble, ABlankIpxPortIsNamed) {
  const auto p = StartPlayer("  ");
  AnswerTheQuestions(*p);
  ASSERT_TRUE(p->Pane().WaitFor("The IPX port is blank; it must be a number from 0 to 63193."))
      << p->Pane().Text();
  ExpectEndedWithoutAGame(*p, "1");
}

}  // namespace
