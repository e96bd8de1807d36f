/*
 * Translates a network driver's switches into a NetgameRequest. The loop takes the switches that
 * belong to the driver and passes the rest to the game; after it, the port is worked out and the
 * role settled, with -dial first, then -answer, then the [network] settings. Bad input ends the
 * reading with a message, and the request is then only partly filled.
 */
#include "platform/netgame/netgame_request.h"

#include "doom/doom_switches.h"
#include "doom/dos_files.h"
#include "platform/host/netgame_address.h"
#include "platform/text/decimal.h"

namespace dos {

namespace {

// On failure `number` keeps its old value.
bool ReadNumber(std::string_view text, int low, int high, int& number) {
  const auto value = ReadDecimal(text, low, high);
  if (value) number = *value;
  return value.has_value();
}

// The phone book's Number holds the address; DOS dialled "*70," first to
// switch call waiting off, which means nothing here.
std::string DialledAddress(std::string_view number) {
  if (number.starts_with("*70,")) number.remove_prefix(4);
  return std::string(number);
}

}  // namespace

std::optional<NetDriver> NetDriverOf(std::string_view program) {
  if (NamesProgram(program, SerialDriver)) return NetDriver::Serial;
  if (NamesProgram(program, IpxDriver)) return NetDriver::Ipx;
  return std::nullopt;
}

std::string ReadNetgameRequest(NetDriver driver, const std::vector<std::string>& words,
                               const NetworkConfig& network, NetgameRequest& request) {
  // Starts from the defaults, so nothing of an earlier request remains: one IPX run without -nodes
  // has 2 players.
  request = NetgameRequest{};
  request.driver = driver;
  int ipxPort = 0;
  std::string dialled;
  bool dial = false;
  for (const SwitchWords& item : ReadDoomSwitches(words)) {
    const std::string& word = words[item.At];
    const std::string* value = item.Values > 0 ? &words[item.At + 1] : nullptr;
    // A switch of the other driver is not taken here: -com2 given to IPXSETUP falls through to the
    // game's arguments.
    const bool serial = driver == NetDriver::Serial;
    const bool ipx = driver == NetDriver::Ipx;
    if (serial && item.Switch == DoomSwitch::Com) {
      // The number is part of the switch word: after the four characters of "-com", "-com2" leaves
      // "2".
      if (!ReadNumber(std::string_view(word).substr(4), 1, 4, request.comPort)) {
        return "The COM port must be 1 to 4, not " + word + ".";
      }
    } else if (serial && item.Switch == DoomSwitch::Answer) {
      request.modem = true;
      request.role = NetgameRole::Host;
    } else if (serial && item.Switch == DoomSwitch::Dial) {
      request.modem = true;
      // Noted apart from the number, so that a -dial without one gets its own message after the
      // loop.
      dial = true;
      if (value != nullptr) dialled = DialledAddress(*value);
    } else if (ipx && item.Switch == DoomSwitch::Nodes && value != nullptr) {
      if (!ReadNumber(*value, 2, 4, request.players)) {
        return "An IPX game has 2 to 4 players, not " + *value + ".";
      }
    } else if (ipx && item.Switch == DoomSwitch::Port && value != nullptr) {
      // The IPX port is added to the base port, and the sum must stay a valid port: with base 2342
      // the highest is 63193.
      const std::string highest = std::to_string(65535 - network.port);
      // A blank IPX port leaves nothing between -port and the next switch.
      if (SwitchNamed(*value) == DoomSwitch::Nodes) {
        return "The IPX port is blank; it must be a number from 0 to " + highest + ".";
      }
      if (!ReadNumber(*value, 0, 65535 - network.port, ipxPort)) {
        return "The IPX port must be a number from 0 to " + highest + ", not \"" + *value + "\".";
      }
    } else {
      // DOOM's own switches, and anything else, go on to the game.
      request.gameArguments.insert(request.gameArguments.end(), words.begin() + item.At,
                                   words.begin() + item.At + 1 + item.Values);
    }
  }
  // Separate games on one network are kept apart by the port they play on.
  request.gamePort = network.port + ipxPort;
  // Comes before the test for Host, so -dial wins when -answer is given too.
  if (dial) {
    if (dialled.empty()) return "There is no number to dial.";
    if (!IsNetgameAddress(dialled)) {
      return "Cannot dial \"" + dialled +
             "\": the number must be a host name or IPv4 address, with an optional :port.";
    }
    request.role = NetgameRole::Join;
    // gamePort is both the port for a number that names none and the place for the result, so it
    // must be worked out before this call.
    SplitNetgameAddress(dialled, request.gamePort, request.address, request.gamePort);
    return {};
  }
  // -answer hosts whatever role or address the [network] settings hold.
  if (request.role == NetgameRole::Host) return {};  // answering the phone
  request.role = network.role;
  // A join address turns Auto into Join. Under the Host role it is ignored, which keeps the
  // address empty as SettleHost expects.
  if (network.role != NetgameRole::Host && !network.join.empty()) {
    request.role = NetgameRole::Join;
    SplitNetgameAddress(network.join, request.gamePort, request.address, request.gamePort);
  }
  return {};
}

}  // namespace dos
