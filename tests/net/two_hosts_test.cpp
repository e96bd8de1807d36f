// An IPX game between two hosts of one LAN: two network namespaces joined
// by a veth pair, one player in each, the host found across the wire.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "net/net_player.h"

namespace {

using net_test::Player;

// Two namespaces "a" and "b", 10.77.0.1/24 and 10.77.0.2/24, each with a
// broadcast address and a default route over the other end.
class TwoHosts : public ::testing::Test {
 protected:
  // The first two skips leave a_ and b_ empty. gtest calls TearDown() even after a skip here, and
  // the empty names tell it there is nothing to delete.
  void SetUp() override {
    if (const std::string missing = net_test::MissingTools(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    if (geteuid() != 0 || !test::HaveCommand("ip")) GTEST_SKIP() << "needs root and iproute2";
    // The process id keeps overlapping runs apart. The link names stay short because Linux allows
    // 15 characters for an interface: process 4194304 gives "qv4194304a", which has 10.
    const std::string id = std::to_string(getpid());
    a_ = "qvnet-" + id + "-a";
    b_ = "qvnet-" + id + "-b";
    const std::string va = "qv" + id + "a";
    const std::string vb = "qv" + id + "b";
    // With set -e the script stops at the first command that fails, so its exit status covers all
    // of them. It is passed to sh in single quotes and must not contain one itself.
    const std::string script =
        "set -e\nip netns add " + a_ + "\nip netns add " + b_ + "\nip link add " + va + " netns " +
        a_ + " type veth peer name " + vb + " netns " + b_ + "\n" +  //
        Side(a_, va, "10.77.0.1", "10.77.0.2") + Side(b_, vb, "10.77.0.2", "10.77.0.1");
    if (std::system(("sh -c '" + script + "' >/dev/null 2>&1").c_str()) != 0) {
      // The script may have made one namespace before it failed.
      TearDown();
      GTEST_SKIP() << "network namespaces are not available here";
    }
  }
  void TearDown() override {
    if (a_.empty()) return;
    // The semicolon lets the second delete run when the first one fails. The veth ends go away
    // with their namespaces.
    std::system(
        ("ip netns del " + a_ + " 2>/dev/null; ip netns del " + b_ + " 2>/dev/null").c_str());
  }
  // Order matters: the default route is refused until the link is up and has an address that
  // reaches the other end.
  static std::string Side(const std::string& ns, const std::string& link, const std::string& self,
                          const std::string& other) {
    const std::string in = "ip -n " + ns + " ";
    return in + "link set lo up\n" + in + "addr add " + self + "/24 brd 10.77.0.255 dev " + link +
           "\n" + in + "link set " + link + " up\n" + in + "route add default via " + other + "\n";
  }
  std::string a_;
  std::string b_;
};

TEST_F(TwoHosts, IpxPlayersFindEachOtherAcrossTheLan) {
  const std::string hostIni =
      std::string("[commands]\ndoom = chocolate-doom -iwad ") + net_test::Freedoom1 + "\n";
  Player first(hostIni, "ip netns exec " + a_);
  Player second(hostIni, "ip netns exec " + b_);
  for (Player* p : {&first, &second}) {
    p->Write("QUARVEL.CFG", net_test::PlayerConfig(p->Dos(), 3, "1"));
    p->Start();
  }
  // Each question is answered on both sides before the next one, which keeps the two players in
  // step.
  for (Player* p : {&first, &second}) p->Answer("How many players", "Enter");
  for (Player* p : {&first, &second}) p->Answer("Which type of game", "Down Down Down Enter");
  for (Player* p : {&first, &second}) p->Answer("What version rules", "Down Enter");
  for (Player* p : {&first, &second}) p->Answer("Which Episode", "Enter");
  for (Player* p : {&first, &second}) p->Answer("Which Map", "Down Enter");
  for (Player* p : {&first, &second}) p->Answer("How much of a speed", "Enter");
  for (Player* p : {&first, &second}) {
    ASSERT_TRUE(p->EngineSays(" of 2 (2 nodes)")) << p->Read("engine.out") << p->Pane().Text();
    // The numbers follow from the keys above: one Down at the rules gives deathmatch 2, one Down
    // at the map gives startmap 2, and Enter alone leaves episode 1.
    EXPECT_NE(p->Read("engine.out").find("deathmatch: 2  startmap: 2  startepisode: 1"),
              std::string::npos)
        << p->Read("engine.out");
  }
  // One hosts in its namespace, the other reached it over the veth pair.
  const std::string joined = first.Read("engine.out") + second.Read("engine.out");
  EXPECT_NE(joined.find("Connected to local server"), std::string::npos) << joined;
  // Either player may become the host, so either address will do.
  EXPECT_TRUE(joined.find("Connected to 10.77.0.1:2343") != std::string::npos ||
              joined.find("Connected to 10.77.0.2:2343") != std::string::npos)
      << joined;
}

}  // namespace
