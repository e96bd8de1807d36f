// The network drivers' command lines as the launch batch writes them, and
// what they ask of the host.
#include "platform/netgame/netgame_request.h"

#include <gtest/gtest.h>

#include "platform/host/netgame_address.h"
#include "platform/text/argument_words.h"

namespace {

using Role = dos::NetgameRole;

// Each row pairs one driver command line with the whole result: switches the driver understands
// leave their mark in role, address, gamePort and players, and must be missing from passed, while
// the rest keep their order. An unknown word such as -nosound is handed on rather than refused.
TEST(NetgameRequest, DriverSwitchesBecomeTheGameAndTheRestPassesOn) {
  const struct {
    dos::NetDriver driver;
    const char* line;
    // Auto is expected where neither the command line nor the default NetworkConfig settles who
    // hosts; -answer gives Host and -dial gives Join.
    Role role;
    const char* address;
    int gamePort;
    int players;
    const char* passed;  // the game switches handed on, joined by blanks
  } cases[] = {
      {dos::NetDriver::Ipx, "-warp 2 3 -port 0 -nodes 3 -deathmatch -skill 3", Role::Auto, "", 2342,
       3, "-warp 2 3 -deathmatch -skill 3"},
      {dos::NetDriver::Ipx, "-PORT 7 -nodes 4 -episode 1", Role::Auto, "", 2349, 4, "-episode 1"},
      {dos::NetDriver::Serial, "-com2 -episode 1 -skill 4", Role::Auto, "", 2342, 2,
       "-episode 1 -skill 4"},
      {dos::NetDriver::Serial, "-com1 -loadgame 2 -answer -nosound", Role::Host, "", 2342, 2,
       "-loadgame 2 -nosound"},
      {dos::NetDriver::Serial, "-com3 -skill 2 -dial *70,192.168.100.200:2400", Role::Join,
       "192.168.100.200", 2400, 2, "-skill 2"},
      {dos::NetDriver::Serial, "-com4 -dial doom.example.org -timer 10", Role::Join,
       "doom.example.org", 2342, 2, "-timer 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new request for each row, so that no field can pass on a value left by the row before.
    dos::NetgameRequest request;
    // An empty return means success. ASSERT ends the test here because the fields below mean
    // nothing after a refusal.
    ASSERT_EQ(dos::ReadNetgameRequest(c.driver, dos::SplitArguments(c.line), dos::NetworkConfig{},
                                      request),
              "");
    EXPECT_EQ(request.role, c.role);
    EXPECT_EQ(request.address, c.address);
    EXPECT_EQ(request.gamePort, c.gamePort);
    EXPECT_EQ(request.players, c.players);
    std::string passed;
    // The blank goes before every word but the first, so "-episode" and "1" compare as "-episode
    // 1".
    for (const auto& word : request.gameArguments) passed += (passed.empty() ? "" : " ") + word;
    EXPECT_EQ(passed, c.passed);
  }
}

TEST(NetgameRequest, HostIniDecidesTheRoleWhereTheDriverDoesNot) {
  dos::NetworkConfig network;
  network.port = 3000;
  network.join = "10.0.0.5:3100";
  // One request serves all three calls, so each call has to overwrite the role left by the one
  // before.
  dos::NetgameRequest request;
  ASSERT_EQ(dos::ReadNetgameRequest(dos::NetDriver::Ipx, dos::SplitArguments("-port 4 -nodes 2"),
                                    network, request),
            "");
  EXPECT_EQ(request.role, Role::Join);
  EXPECT_EQ(request.address, "10.0.0.5");
  // The port in join wins outright: neither port = 3000 nor "-port 4" is added to 3100.
  EXPECT_EQ(request.gamePort, 3100);
  // Answering the phone hosts whatever host.ini says.
  ASSERT_EQ(dos::ReadNetgameRequest(dos::NetDriver::Serial, dos::SplitArguments("-com1 -answer"),
                                    network, request),
            "");
  EXPECT_EQ(request.role, Role::Host);
  // With join emptied, the role setting alone has to make this player the host.
  network.join.clear();
  network.role = Role::Host;
  ASSERT_EQ(dos::ReadNetgameRequest(dos::NetDriver::Ipx, dos::SplitArguments("-port 4 -nodes 2"),
                                    network, request),
            "");
  EXPECT_EQ(request.role, Role::Host);
  // Without a join address the configured port is the base: 3000 + 4.
  EXPECT_EQ(request.gamePort, 3004);
}

// A typed number is one address or nothing: never a switch, never two words.
TEST(NetgameRequest, BadNumbersAndPortsAreRefused) {
  // The IPX limit follows from the base port: 2342 + 63193 = 65535, the highest UDP port, so 63194
  // is the first number refused.
  const struct {
    dos::NetDriver driver;
    const char* line;
    const char* message;
  } cases[] = {
      {dos::NetDriver::Serial, "-com2 -dial", "There is no number to dial."},
      {dos::NetDriver::Serial, "-com2 -dial -warp",
       "Cannot dial \"-warp\": the number must be a host name or IPv4 address, with an optional "
       ":port."},
      {dos::NetDriver::Serial, "-com2 -dial 1;rm",
       "Cannot dial \"1;rm\": the number must be a host name or IPv4 address, with an optional "
       ":port."},
      {dos::NetDriver::Serial, "-com2 -dial 10.0.0.1:99999",
       "Cannot dial \"10.0.0.1:99999\": the number must be a host name or IPv4 address, with an "
       "optional :port."},
      {dos::NetDriver::Serial, "-com7", "The COM port must be 1 to 4, not -com7."},
      {dos::NetDriver::Ipx, "-port abc -nodes 2",
       "The IPX port must be a number from 0 to 63193, not \"abc\"."},
      {dos::NetDriver::Ipx, "-port 63194 -nodes 2",
       "The IPX port must be a number from 0 to 63193, not \"63194\"."},
      {dos::NetDriver::Ipx, "-port 0 -nodes 5", "An IPX game has 2 to 4 players, not 5."},
      // The IPX port typed as blanks: the launch batch writes "-port   -nodes 2".
      {dos::NetDriver::Ipx, "-port   -nodes 2",
       "The IPX port is blank; it must be a number from 0 to 63193."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    dos::NetgameRequest request;
    // The full message is compared, so a change of wording must be made here too. EXPECT lets the
    // remaining rows run after a mismatch.
    EXPECT_EQ(dos::ReadNetgameRequest(c.driver, dos::SplitArguments(c.line), dos::NetworkConfig{},
                                      request),
              c.message);
  }
}

TEST(NetgameAddress, HostNamesAndAddressesWithOrWithoutAPort) {
  for (const char* good : {"127.0.0.1", "192.168.100.200:2342", "doom-host.lan", "a:1"}) {
    EXPECT_TRUE(dos::IsNetgameAddress(good)) << good;
  }
  // Port 0, an empty port, trailing letters and a second colon all fail, as do a leading dash or
  // dot, blanks, quotes, shell characters and bracketed IPv6.
  for (const char* bad : {"", "-connect", ".x", "a b", "a:0", "a:", "host:12x", "x$(id)", "[::1]",
                          "a:2342:1", "a\"b"}) {
    EXPECT_FALSE(dos::IsNetgameAddress(bad)) << bad;
  }
}

TEST(NetgameRequest, OnlyTheTwoDriversAreNetworkDrivers) {
  EXPECT_EQ(dos::NetDriverOf("sersetup"), dos::NetDriver::Serial);
  // The directory, the extension and the case of the letters do not matter.
  EXPECT_EQ(dos::NetDriverOf("C:\\DOOM\\IPXSETUP.EXE"), dos::NetDriver::Ipx);
  EXPECT_FALSE(dos::NetDriverOf("doom").has_value());
  // The whole name must match; beginning with a driver's name is not enough.
  EXPECT_FALSE(dos::NetDriverOf("sersetupx").has_value());
}

}  // namespace
