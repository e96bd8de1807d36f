/*
 * Turns a driver's name and command line into the game that is asked for. ReadNetgameRequest first
 * sorts the words into driver switches and arguments for the game, then adds up the port, and last
 * decides the role: dialling wins over answering, and either over the network settings. With none
 * of these the role stays Meet.
 */
#include "platform/netgame_request.h"

#include <cstdlib>

#include "platform/dos_names.h"
#include "platform/netgame_address.h"

namespace dos {

namespace {

// "C:\DOOM\SERSETUP.EXE" -> "SERSETUP"
std::string BaseName(std::string_view program) {
  const auto slash = program.find_last_of("\\:/");
  std::string_view name = slash == program.npos ? program : program.substr(slash + 1);
  if (const auto dot = name.find('.'); dot != name.npos) name = name.substr(0, dot);
  return names::Fold(name);
}

// At most five digits pass, so atoi cannot overflow; a sign, a blank or an empty text fails. Out
// of range the value is still written to number, so a request that came back with a message is not
// to be used.
bool ReadNumber(std::string_view text, int low, int high, int& number) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos) {
    return false;
  }
  number = std::atoi(std::string(text).c_str());
  return number >= low && number <= high;
}

// The phone book's Number holds the address; DOS dialled "*70," first to
// switch call waiting off, which means nothing here.
std::string DialledAddress(std::string_view number) {
  // "*70,doomhost" becomes "doomhost".
  if (number.starts_with("*70,")) number.remove_prefix(4);
  return std::string(number);
}

}  // namespace

std::optional<NetDriver> NetDriverOf(std::string_view program) {
  const std::string name = BaseName(program);
  if (name == "SERSETUP") return NetDriver::Serial;
  if (name == "IPXSETUP") return NetDriver::Ipx;
  return std::nullopt;
}

std::string ReadNetgameRequest(NetDriver driver, const std::vector<std::string>& words,
                               const NetworkConfig& network, NetgameRequest& request) {
  request = NetgameRequest{};
  request.driver = driver;
  int ipxPort = 0;
  std::string dialled;
  bool dial = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string word = names::Fold(words[i]);
    const bool hasValue = i + 1 < words.size();
    // Exactly one character may follow -COM: "-COM2" gives port 2, while "-COM12" goes on to the
    // game.
    if (driver == NetDriver::Serial && word.size() == 5 && word.starts_with("-COM")) {
      if (!ReadNumber(word.substr(4), 1, 4, request.comPort)) {
        return "The COM port must be 1 to 4, not " + words[i] + ".";
      }
    } else if (driver == NetDriver::Serial && word == "-ANSWER") {
      request.modem = true;
      request.role = NetgameRequest::Role::Host;
    } else if (driver == NetDriver::Serial && word == "-DIAL") {
      request.modem = true;
      dial = true;
      if (hasValue) dialled = DialledAddress(words[++i]);
    } else if (driver == NetDriver::Ipx && word == "-NODES" && hasValue) {
      if (!ReadNumber(words[++i], 2, 4, request.players)) {
        return "An IPX game has 2 to 4 players, not " + words[i] + ".";
      }
    } else if (driver == NetDriver::Ipx && word == "-PORT" && hasValue) {
      // The upper limit keeps the sum with the base port within 65535: for base 2342, "-PORT 5"
      // plays on 2347.
      if (!ReadNumber(words[++i], 0, 65535 - network.port, ipxPort)) {
        return "The IPX port must be a number from 0 to " + std::to_string(65535 - network.port) +
               ", not \"" + words[i] + "\".";
      }
    } else {
      // Unknown words, the other driver's switches and a -NODES or -PORT without a value end up
      // here, in their own spelling rather than folded.
      request.gameArguments.push_back(words[i]);
    }
  }
  // Separate games on one network are kept apart by the port they play on.
  request.gamePort = network.port + ipxPort;
  if (dial) {
    if (dialled.empty()) return "There is no number to dial.";
    if (!IsNetgameAddress(dialled)) {
      return "Cannot dial \"" + dialled +
             "\": the number must be a host name or IPv4 address, with an optional :port.";
    }
    request.role = NetgameRequest::Role::Join;
    SplitNetgameAddress(dialled, request.gamePort, request.address, request.gamePort);
    return {};
  }
  if (request.role == NetgameRequest::Role::Host) return {};
  // A host role in the settings beats a join address there; a join role without an address leaves
  // the address empty, to be found on the LAN.
  if (network.role == NetworkConfig::Role::Host) {
    request.role = NetgameRequest::Role::Host;
  } else if (!network.join.empty()) {
    request.role = NetgameRequest::Role::Join;
    SplitNetgameAddress(network.join, request.gamePort, request.address, request.gamePort);
  } else if (network.role == NetworkConfig::Role::Join) {
    request.role = NetgameRequest::Role::Join;
  }
  return {};
}

}  // namespace dos
