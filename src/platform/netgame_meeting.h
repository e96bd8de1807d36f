#pragma once
// How instances on one local network settle who hosts a game: each one
// announces itself on the meeting port (the base port minus one) for a
// moment; the one with the lowest random ticket that hears neither a lower
// ticket nor a host for a whole window hosts, and says so until its game
// ends; the others join it once its game's port is open. A Chocolate Doom
// server already running on the game's port is joined too.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace dos {

inline int MeetingPort(int basePort) { return basePort - 1; }

struct MeetingPlan {
  int meetingPort = 2341;
  int gamePort = 2342;
  bool mayHost = true;     // false: only join
  bool askEngines = true;  // Chocolate Doom servers answer queries on the game port
  std::uint64_t ticket = 0;
  int timeoutMs = 60000;
};

// The host to join ("192.168.1.20"), empty when this instance is to host,
// nothing when no host showed up in time.
std::optional<std::string> FindGameHost(const MeetingPlan& plan);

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
