/*
 * Turns the command line of a DOS network driver into DOSBox shell commands. Prepare reads the
 * request, then either handles a modem call directly or lets SettleHost decide who hosts, and
 * queues the commands for the chosen side. The results stay in the object for Commands() and
 * Arguments(), so Prepare has to run before either is read. When this instance hosts, the object
 * also holds the beacon, and must live as long as the game.
 */
#include "platform/netgame/netgame_dosbox.h"

#include "doom/doom_switches.h"
#include "platform/bios/screen.h"
#include "platform/host/host_config.h"
#include "platform/netgame/netgame_lobby.h"
#include "platform/netgame/netgame_request.h"
#include "platform/text/argument_words.h"

namespace dos {

namespace {

// "-com2 -dial *70,10.0.0.5 -skill 3" -> "-com2 -dial 10.0.0.5:2342 -skill 3"
std::string WithDialledAddress(std::string_view arguments, const std::string& address) {
  // Each switch is copied with its values, joined by single blanks. At k = 0 the switch itself is
  // copied; for "-dial" the word at k = 1 is its number, which the address replaces.
  const std::vector<std::string> words = SplitArguments(arguments);
  std::string out;
  for (const SwitchWords& item : ReadDoomSwitches(words)) {
    for (std::size_t k = 0; k <= item.Values; ++k) {
      const bool number = item.Switch == DoomSwitch::Dial && k == 1;
      out += (out.empty() ? "" : " ") + (number ? address : words[item.At + k]);
    }
  }
  return out;
}

}  // namespace

std::string DosBoxNetwork::Prepare(std::string_view program, std::string_view arguments) {
  // Set before the driver check, so that a program that is no network driver still gets its own
  // arguments back.
  arguments_ = std::string(arguments);
  const auto driver = NetDriverOf(program);
  if (!driver) return {};
  const NetworkConfig& network = CurrentHostConfig().network;
  NetgameRequest request;
  if (std::string error = ReadNetgameRequest(*driver, SplitArguments(arguments), network, request);
      !error.empty()) {
    return error;
  }
  MeetingPlan plan = PlanMeeting(request, network.port);
  // A Chocolate Doom server cannot be joined through DOSBox's IPX or serial emulation, so the
  // search must not ask for one.
  plan.askEngines = false;
  const bool ipx = *driver == NetDriver::Ipx;
  const std::string port = std::to_string(plan.gamePort);
  // COM2 gives "config -set serial serial2=", to which each serial branch below appends its
  // device.
  const std::string serial = "config -set serial serial" + std::to_string(request.comPort) + "=";
  if (ipx) commands_.push_back("config -set ipx ipx=true");
  if (request.modem) {
    // DOSBox's modem answers calls on its listening port and dials host:port.
    if (request.role == NetgameRole::Join) {
      arguments_ = WithDialledAddress(arguments, request.address + ":" + port);
      commands_.push_back(serial + "modem");
      return {};
    }
    // A modem request is either Join (-dial) or Host (-answer), so what is left here answers, and
    // no search is needed.
    if (std::string taken = HostPortTaken(request, true); !taken.empty()) return taken;
    Say("Answering calls on TCP port " + port + ".");
    Say(WhereOthersReachThisHost(request));
    commands_.push_back(serial + "modem listenport:" + port);
    beacon_ = std::make_unique<HostBeacon>(plan, true);
    return {};
  }
  const std::string host = SettleHost(request, plan, !ipx);
  // An empty host means that this instance hosts. The port is tested before the beacon starts, so
  // that no game is announced that could not be opened.
  if (host.empty()) {
    if (std::string taken = HostPortTaken(request, !ipx); !taken.empty()) return taken;
    Say("Hosting the game on " + std::string(ipx ? "UDP" : "TCP") + " port " + port + ".");
    Say(WhereOthersReachThisHost(request));
    // For a cable on COM1 and port 2342 this is "config -set serial serial1=nullmodem port:2342".
    commands_.push_back(ipx ? "ipxnet startserver " + port : serial + "nullmodem port:" + port);
    beacon_ = std::make_unique<HostBeacon>(plan, !ipx);
  } else {
    Say("Joining the game at " + host + ":" + port + ".");
    commands_.push_back(ipx ? "ipxnet connect " + host + " " + port
                            : serial + "nullmodem server:" + host + " port:" + port);
  }
  return {};
}

}  // namespace dos
