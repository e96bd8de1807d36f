/*
 * Turns a DOS network driver's command line into DOSBox shell commands. Prepare reads the request,
 * searches for a host if no address was given, and then fills the commands and arguments that the
 * caller fetches afterwards. An empty return means no error, also for programs that are no network
 * driver.
 */
#include "platform/netgame_dosbox.h"

#include "platform/dos_names.h"
#include "platform/exec.h"
#include "platform/host_config.h"
#include "platform/machine.h"
#include "platform/netgame_request.h"
#include "platform/screen.h"

namespace dos {

namespace {

void Say(const std::string& line) {
  WriteLn(line);
  Flush();
}

// "-com2 -dial *70,10.0.0.5 -skill 3" -> "-com2 -dial 10.0.0.5:2342 -skill 3"
std::string WithDialledAddress(std::string_view arguments, const std::string& address) {
  std::vector<std::string> words = SplitArguments(arguments);
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Only the word after -dial is replaced, in either letter case; the rest is joined again with
    // single spaces.
    const bool number = i > 0 && names::Fold(words[i - 1]) == "-DIAL";
    out += (out.empty() ? "" : " ") + (number ? address : words[i]);
  }
  return out;
}

}  // namespace

std::string DosBoxNetwork::Prepare(std::string_view program, std::string_view arguments) {
  // Set before the first return, so Arguments() holds the original text for other programs too.
  arguments_ = std::string(arguments);
  const auto driver = NetDriverOf(program);
  if (!driver) return {};
  const NetworkConfig& network = CurrentHostConfig().network;
  NetgameRequest request;
  if (std::string error = ReadNetgameRequest(*driver, SplitArguments(arguments), network, request);
      !error.empty()) {
    return error;
  }
  MeetingPlan plan;
  plan.meetingPort = MeetingPort(network.port);
  plan.gamePort = request.gamePort;
  plan.askEngines = false;
  plan.ticket = NewMeetingTicket();
  const bool ipx = *driver == NetDriver::Ipx;
  const std::string port = std::to_string(plan.gamePort);
  const std::string serial = "config -set serial serial" + std::to_string(request.comPort) + "=";
  // Comes first in the list because the ipxnet commands below need IPX switched on.
  if (ipx) commands_.push_back("config -set ipx ipx=true");
  if (request.modem) {
    // DOSBox's modem answers calls on its listening port and dials host:port.
    if (request.role == NetgameRequest::Role::Join) {
      arguments_ = WithDialledAddress(arguments, request.address + ":" + port);
      commands_.push_back(serial + "modem");
    } else {
      Say("Answering calls on TCP port " + port + ".");
      commands_.push_back(serial + "modem listenport:" + port);
      // Held by the object, since the beacon must outlive Prepare while the game runs.
      beacon_ = std::make_unique<HostBeacon>(plan, true);
    }
    return {};
  }
  std::string host = request.address;
  // Join and Meet search when they have no address, but only Meet may end up as host. An empty
  // name from the search leads to the hosting branch below.
  if (request.role != NetgameRequest::Role::Host && host.empty()) {
    plan.mayHost = request.role == NetgameRequest::Role::Meet;
    Say("Looking for a network game on " + std::string(ipx ? "UDP" : "TCP") + " port " + port +
        "...");
    const auto found = FindGameHost(plan);
    if (!found) return "No network game answered on port " + port + ".";
    host = *found;
  }
  if (host.empty()) {
    Say("Hosting the game on " + std::string(ipx ? "UDP" : "TCP") + " port " + port + ".");
    // For a serial game on COM 2 and port 5000 this gives "config -set serial serial2=nullmodem
    // port:5000".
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
