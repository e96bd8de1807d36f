#pragma once
// DOSBox's networking for DOOM's own DOS network drivers: IPXSETUP gets
// DOSBox's IPX over UDP, SERSETUP a COM port that is a null-modem cable or
// a modem over TCP. Who hosts follows the same rule as the host engines'
// games (netgame_meeting.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/netgame/netgame_meeting.h"

namespace dos {

class DosBoxNetwork {
 public:
  // For a network driver: settles host or join (this may search the local
  // network) and prepares the DOSBox commands. Other programs get nothing.
  // Returns a message for the player when no game can be made.
  std::string Prepare(std::string_view program, std::string_view arguments);
  // DOSBox shell commands that set the network up, run before the program.
  [[nodiscard]] const std::vector<std::string>& Commands() const { return commands_; }
  // The program's arguments: as given, but a dialled number carries the
  // port of the game and no call-waiting prefix, as DOSBox's modem dials it.
  [[nodiscard]] const std::string& Arguments() const { return arguments_; }

 private:
  std::vector<std::string> commands_;
  std::string arguments_;
  std::unique_ptr<HostBeacon> beacon_;  // while this instance hosts
};

}  // namespace dos
