// Modem games on the host: one player answers, the other dials the number
// of a phone book entry, which holds the answering machine's address.
#include <gtest/gtest.h>

#include <string>

#include "net/net_machines.h"
#include "net/net_player.h"

namespace {

using net_test::Player;

class ModemGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = net_test::MissingTools() + net_test::NoNamespaces();
        !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    machine_ = machines_.Add();
    if (machine_.empty()) GTEST_SKIP() << "network namespaces are not available here";
  }
  // The port is only there to keep parallel test runs apart.
  static std::string HostIni(int port) {
    return std::string("[commands]\ndoom = chocolate-doom -iwad ") + net_test::Freedoom1 +
           "\n[network]\nport = " + std::to_string(port) + "\n";
  }
  // Cooperative, episode 1, map 1, "Ultra-Violence.", then the modem question.
  static void AnswerUpToTheCall(const Player& p) {
    p.Answer("Which type of game", "Enter");
    p.Answer("Which Episode", "Enter");
    p.Answer("Which Map", "Enter");
    p.Answer("Which skill level", "Enter");
  }
  net_test::Machines machines_;
  std::string machine_;  // both players run on it
};

TEST_F(ModemGame, TheCallerJoinsTheAnsweringPlayer) {
  const int port = 2342 + net_test::FreshPortOffset();
  Player answering(HostIni(port), machine_);
  Player calling(HostIni(port), machine_);
  answering.Write("QUARVEL.CFG", net_test::PlayerConfig(answering.Dos(), 1, ""));
  calling.Write("QUARVEL.CFG", net_test::PlayerConfig(calling.Dos(), 1, "", "127.0.0.1"));
  answering.Start();
  calling.Start();
  AnswerUpToTheCall(answering);
  answering.Answer("Answer Phone", "Down Enter");
  ASSERT_TRUE(
      answering.Pane().WaitFor("Hosting a game of 2 players on UDP port " + std::to_string(port)))
      << answering.Pane().Text();
  AnswerUpToTheCall(calling);
  calling.Answer("Dial A Number", "Enter");
  calling.Answer("Who do you want to call with DOOM?", "Enter");  // "Next door"
  for (const Player* p : {&answering, &calling}) {
    ASSERT_TRUE(p->EngineSays(" of 2 (2 nodes)")) << p->Read("engine.out") << p->Pane().Text();
    EXPECT_NE(
        p->Read("engine.out").find("startskill 3  deathmatch: 0  startmap: 1  startepisode: 1"),
        std::string::npos);
  }
  EXPECT_NE(answering.Read("engine.out").find("player 1 of 2"), std::string::npos);
  EXPECT_NE(calling.Read("engine.out").find("player 2 of 2"), std::string::npos);
  EXPECT_NE(calling.Read("engine.out").find("Connected to 127.0.0.1:" + std::to_string(port)),
            std::string::npos);
}

// Nobody answers: the engine says so itself, its code is the program's,
// and the terminal is given back as it was.
TEST_F(ModemGame, ANumberNobodyAnswersLeavesTheEnginesMessage) {
  const int port = 2342 + net_test::FreshPortOffset();
  Player calling(HostIni(port), machine_, true);
  calling.Write("QUARVEL.CFG", net_test::PlayerConfig(calling.Dos(), 1, "",
                                                      "127.0.0.1:" + std::to_string(port + 3)));
  calling.Start();
  AnswerUpToTheCall(calling);
  calling.Answer("Dial A Number", "Enter");
  calling.Answer("Who do you want to call with DOOM?", "Enter");
  ASSERT_TRUE(calling.Pane().WaitFor("No response from server")) << calling.Pane().Text();
  EXPECT_TRUE(calling.Pane().WaitFor("ended with exit code 255")) << calling.Pane().Text();
  EXPECT_NE(
      calling.Pane().Text().find("Failed to connect to 127.0.0.1:" + std::to_string(port + 3)),
      std::string::npos)
      << calling.Pane().Text();
  calling.Pane().Keys("Enter");
  calling.Pane().ExpectGivenBack();
  EXPECT_NE(calling.Pane().Text().find("EXIT=255"), std::string::npos) << calling.Pane().Text();
}

}  // namespace
