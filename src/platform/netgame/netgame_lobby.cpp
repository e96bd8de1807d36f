/*
 * Stands between the request and the search on the network, and does the talking to the player.
 * PlanMeeting makes the plan, SettleHost adds the Esc check and the waiting message to it and runs
 * FindGameHost, and the result is an address to join or an empty string for hosting. A caller that
 * hosts then asks HostPortTaken before it announces the game.
 */
#include "platform/netgame/netgame_lobby.h"

#include <algorithm>

#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/program.h"
#include "platform/host/host_config.h"
#include "platform/posix/remembered_stat.h"

namespace dos {

namespace {

constexpr char EscKey = 27;

std::string Transport(bool tcp) { return tcp ? "TCP" : "UDP"; }

// OwnAddresses leaves loopback out, so 127.x addresses are recognised by their prefix.
bool IsThisMachine(const std::string& address) {
  const std::vector<std::string> own = OwnAddresses();
  return address.starts_with("127.") || std::find(own.begin(), own.end(), address) != own.end();
}

// Keys typed while waiting are read, so that only Esc counts.
bool EscPressed() {
  // The low byte of a BIOS key is its character, the high byte its scan code, hence the mask. Keys
  // before Esc are dropped; those after it stay unread.
  while (KeyPressedNow()) {
    if ((BiosReadKey() & 0xFF) == EscKey) return true;
  }
  return false;
}

}  // namespace

void Say(const std::string& line) {
  WriteLn(line);
  Flush();
}

// The meeting port comes from the base port, not from the game's: with base 2342 and IPX port 5
// the game plays on 2347 but still meets on 2341. The game port within each announcement keeps the
// games apart.
MeetingPlan PlanMeeting(const NetgameRequest& request, int basePort) {
  MeetingPlan plan;
  plan.meetingPort = MeetingPort(basePort);
  plan.gamePort = request.gamePort;
  plan.ticket = NewMeetingTicket();
  return plan;
}

std::string SettleHost(const NetgameRequest& request, MeetingPlan& plan, bool tcp) {
  // ReadNetgameRequest gives no address to a Host request, so the returned address is empty there
  // and means hosting. A known address is joined without a search.
  if (request.role == NetgameRole::Host || !request.address.empty()) return request.address;
  // With mayHost false, FindGameHost never returns the empty string, so a Join request cannot end
  // up hosting.
  plan.mayHost = request.role == NetgameRole::Auto;
  const std::string port = Transport(tcp) + " port " + std::to_string(plan.gamePort);
  Say(plan.mayHost ? "Looking for a network game on " + port + "; Esc leaves."
                   : "Waiting for a host of the game on " + port + " on this network; Esc leaves.");
  plan.leave = EscPressed;
  plan.waitFor = [](const std::string& address) {
    Say(IsThisMachine(address) ? "Waiting for the player on this machine to open the game."
                               : "Waiting for the player at " + address + " to open the game.");
  };
  const auto found = FindGameHost(plan);
  // Waiting for other players was waiting: the host's files may have changed meanwhile.
  host::ForgetRememberedStats();
  if (!found) {
    // As Esc at a question: the screen cleared, nothing launched.
    ClrScr();
    // The dereference below relies on Halt not returning, as `found` holds nothing here.
    Halt(ExitNoLaunch);
  }
  return *found;
}

std::string HostPortTaken(const NetgameRequest& request, bool tcp) {
  if (!PortTaken(request.gamePort, tcp)) return {};
  // The IPX port is added to the base port, so an IPX player can move the game with either one; a
  // serial game has only the base port.
  const bool ipx = request.driver == NetDriver::Ipx;
  const std::string file = HostConfigPath();
  return "Cannot host: " + Transport(tcp) + " port " + std::to_string(request.gamePort) +
         " is taken by another program on this machine.\r\n" +
         (ipx ? "Choose another IPX port, or another port = in the [network] section of\r\n"
              : "Change port = in the [network] section of\r\n") +
         (file.empty() ? "host.ini" : file) + "; every player needs the same.";
}

std::string WhereOthersReachThisHost(const NetgameRequest& request) {
  const std::vector<std::string> own = OwnAddresses();
  if (own.empty()) return "This machine has no network: only players on it can join.";
  std::string where;
  for (const std::string& address : own) {
    where += (where.empty() ? "" : " or ") + address + ":" + std::to_string(request.gamePort);
  }
  return std::string("Players on other machines ") + (request.modem ? "dial " : "join at ") +
         where + ".";
}

}  // namespace dos
