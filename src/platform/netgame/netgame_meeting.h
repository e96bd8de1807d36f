#pragma once
// How instances on one local network settle who hosts a game: each one
// announces itself on the meeting port (the base port minus one) for a
// moment; the one with the lowest random ticket that hears neither a lower
// ticket nor a host for a whole window hosts, and says so until its game
// ends; the others join it once its game's port is open. A Chocolate Doom
// server already running on the game's port is joined too.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dos {

inline int MeetingPort(int basePort) { return basePort - 1; }

struct MeetingPlan {
  int meetingPort = 2341;
  int gamePort = 2342;
  bool mayHost = true;     // false: only join
  bool askEngines = true;  // Chocolate Doom servers answer queries on the game port
  std::uint64_t ticket = 0;
  // Asked while the search goes on: true when the player leaves it.
  std::function<bool()> leave = [] { return false; };
  // Told once of each player heard that is to host before this one (its address).
  std::function<void(const std::string&)> waitFor = [](const std::string&) {};
};

// The host to join ("192.168.1.20"), empty when this instance is to host,
// nothing when the player left the search.
std::optional<std::string> FindGameHost(const MeetingPlan& plan);

// Another program holds the port here (a TCP one: listens on it), so this
// machine cannot open the game there.
bool PortTaken(int port, bool tcp);

// This machine's IPv4 addresses but loopback ("192.168.1.20"), where players
// of other machines reach it.
std::vector<std::string> OwnAddresses();

// A random ticket for the plan.
std::uint64_t NewMeetingTicket();

// While alive, tells the local network that this instance hosts the game,
// and whether the game's port is open yet (UDP, or a TCP listener).
class HostBeacon {
 public:
  HostBeacon(const MeetingPlan& plan, bool tcp);
  ~HostBeacon();
  HostBeacon(const HostBeacon&) = delete;
  HostBeacon& operator=(const HostBeacon&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace dos
