#pragma once
// What DOOM's network drivers were asked for: SERSETUP (modem or null-modem
// cable) and IPXSETUP (IPX network), read from their command line and the
// [network] settings of host.ini.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_config.h"

namespace dos {

enum class NetDriver { Serial, Ipx };

// The driver a DOS program name stands for ("sersetup", "C:\DOOM\IPXSETUP.EXE").
std::optional<NetDriver> NetDriverOf(std::string_view program);

struct NetgameRequest {
  NetDriver driver = NetDriver::Serial;
  NetgameRole role = NetgameRole::Auto;
  bool modem = false;  // -dial or -answer: a telephone call rather than a cable
  int players = 2;
  int comPort = 1;
  int gamePort = 2342;  // UDP (TCP for DOSBox's serial emulation) port of the game
  std::string address;  // the host joined, "name" or "1.2.3.4"; empty: one found on the LAN
  std::vector<std::string> gameArguments;  // DOOM's own switches, as the batch gave them
};

// Reads the driver's arguments (already split at blanks). Returns a message
// for the player when they cannot make a game, otherwise empty.
std::string ReadNetgameRequest(NetDriver driver, const std::vector<std::string>& words,
                               const NetworkConfig& network, NetgameRequest& request);

}  // namespace dos
