/*
 * Finds or announces the host of a game with short UDP broadcasts. FindGameHost sends claims with
 * this instance's ticket and listens until a host is ready, until it has been quiet long enough to
 * host itself, or until the player leaves. HostBeacon then repeats the host's announcement from
 * its own thread under the same ticket, with a flag for whether the game's port is open. Both use
 * the Announcement format, so a change to it has to suit the sender and the parser alike.
 */
#include "platform/netgame/netgame_meeting.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace dos {

namespace {

using Clock = std::chrono::steady_clock;

// At one claim every 100 ms a window holds about 15 of them, so a few lost datagrams do not make
// two players host.
constexpr auto Window = std::chrono::milliseconds(1500);
constexpr auto SendEvery = std::chrono::milliseconds(100);
constexpr char Magic[] = "QUARVEL-NETGAME 1";
// Chocolate Doom's query packet and the type of its answer (16-bit, big-endian).
constexpr char EngineQuery[] = {0, 13};
constexpr char EngineAnswerType = 14;
constexpr in_addr_t LoopbackBroadcast = 0x7FFFFFFF;  // 127.255.255.255

// Owns its descriptor, so it cannot be copied: two owners would close it twice. SO_BROADCAST is
// required, since sendto to a broadcast address is refused without it.
class Socket {
 public:
  Socket() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    const int yes = 1;
    if (fd_ >= 0) setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
  }
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  // Several instances on one machine all hear the broadcasts on this port.
  bool BindShared(int port) const {
    const int yes = 1;
    // Must be set before bind to have an effect on it.
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    return bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  [[nodiscard]] int Fd() const { return fd_; }

 private:
  int fd_;
};

// 255.255.255.255, loopback's broadcast address and that of every interface
// that has one (the first needs a default route; loopback reaches the players
// of this machine when it has no network at all).
std::vector<in_addr> BroadcastAddresses() {
  // These two stay in the list even when the interfaces cannot be read.
  std::vector<in_addr> list{in_addr{htonl(INADDR_BROADCAST)}, in_addr{htonl(LoopbackBroadcast)}};
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return list;
  for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
    // The flag is tested before ifa_broadaddr is read, because on point-to-point links the same
    // field holds the peer's address.
    if ((at->ifa_flags & IFF_BROADCAST) == 0 || (at->ifa_flags & IFF_UP) == 0) continue;
    if (at->ifa_broadaddr == nullptr || at->ifa_broadaddr->sa_family != AF_INET) continue;
    list.push_back(reinterpret_cast<const sockaddr_in*>(at->ifa_broadaddr)->sin_addr);
  }
  freeifaddrs(interfaces);
  return list;
}

// The addresses are read anew for each send, so an interface that comes up during the wait is
// used. A failed sendto is passed over so that the other addresses still get theirs. One listener
// may hear the same message several times.
void Broadcast(const Socket& socket, int port, const void* bytes, std::size_t size) {
  for (const in_addr& to : BroadcastAddresses()) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr = to;
    sendto(socket.Fd(), bytes, size, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
}

// Gives for example "QUARVEL-NETGAME 1 2342 CLAIM 77"; the beacon sends HOST instead and adds " 1"
// or " 0".
std::string Announcement(const MeetingPlan& plan, const std::string& what) {
  return std::string(Magic) + " " + std::to_string(plan.gamePort) + " " + what + " " +
         std::to_string(plan.ticket);
}

// Is a socket of this machine bound to the port (a TCP one listening)?
bool PortOpen(int port, bool tcp) {
  // The kernel's tables write ports as four hex digits: 2342 becomes ":0926". Reading the tables,
  // rather than trying to bind, never takes the port from the game that is about to open it.
  char hexPort[8];
  std::snprintf(hexPort, sizeof hexPort, ":%04X", port);
  const std::string kind = tcp ? "tcp" : "udp";
  // A socket opened for IPv6 is listed only in the second table, even when it takes IPv4 as well.
  for (const std::string& table : {"/proc/net/" + kind, "/proc/net/" + kind + "6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // State 0A is a listening TCP socket; for UDP being bound is enough.
      if (local.size() >= 5 && local.ends_with(hexPort) && (!tcp || state == "0A")) return true;
    }
  }
  return false;
}

struct Heard {
  std::string text;
  std::string from;
};

// Does not block, so callers can loop until the queue is empty. The text is built with its length,
// because an engine's answer starts with a zero byte.
std::optional<Heard> Receive(const Socket& socket) {
  char buffer[512];
  sockaddr_in from{};
  socklen_t length = sizeof from;
  const ssize_t got = recvfrom(socket.Fd(), buffer, sizeof buffer, MSG_DONTWAIT,
                               reinterpret_cast<sockaddr*>(&from), &length);
  if (got <= 0) return std::nullopt;
  char name[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &from.sin_addr, name, sizeof name);
  return Heard{std::string(buffer, static_cast<std::size_t>(got)), name};
}

}  // namespace

std::uint64_t NewMeetingTicket() {
  std::random_device random;
  // Each draw gives 32 bits; two fill the ticket. Equal tickets would make two players take each
  // other's claims for their own.
  return (static_cast<std::uint64_t>(random()) << 32) ^ random();
}

std::optional<std::string> FindGameHost(const MeetingPlan& plan) {
  Socket meeting;  // hears the announcements
  Socket asking;   // sends, and hears the engines' answers
  meeting.BindShared(plan.meetingPort);
  const std::string claim = Announcement(plan, "CLAIM");
  const std::string prefix = std::string(Magic) + " " + std::to_string(plan.gamePort) + " ";
  auto quietSince = Clock::now();  // no lower ticket and no host heard since
  // Set back by one interval so that the first pass sends at once.
  auto lastSent = quietSince - SendEvery;
  std::set<std::uint64_t> ahead;  // players heard that are to host before this one
  while (!plan.leave()) {
    if (Clock::now() - lastSent >= SendEvery) {
      lastSent = Clock::now();
      if (plan.mayHost) Broadcast(asking, plan.meetingPort, claim.data(), claim.size());
      if (plan.askEngines) Broadcast(asking, plan.gamePort, EngineQuery, sizeof EngineQuery);
    }
    pollfd fds[2] = {{meeting.Fd(), POLLIN, 0}, {asking.Fd(), POLLIN, 0}};
    // Waits at most 20 ms, which keeps Esc and the send interval prompt. The result is not needed,
    // as the reads below do not block.
    poll(fds, 2, 20);
    while (auto heard = Receive(meeting)) {
      // The prefix ends in a blank, so a game on port 2342 does not match one on 23421.
      if (!heard->text.starts_with(prefix)) continue;
      std::istringstream words(heard->text.substr(prefix.size()));
      std::string kind;
      std::uint64_t ticket = 0;
      int ready = 0;
      // A claim has no third word, and `ready` then stays 0.
      words >> kind >> ticket >> ready;
      if (ticket == plan.ticket) continue;  // our own
      if (kind == "HOST" && ready == 1) return heard->from;
      // With tickets 5 and 9, player 9 hears 5 and keeps restarting its window, while 5 ignores 9
      // and hosts after 1.5 seconds. The beacon of 5 then keeps 9 waiting until it reports the
      // port open. As it carries the same ticket, `ahead` keeps waitFor from being called again.
      if (kind == "HOST" || (kind == "CLAIM" && ticket < plan.ticket)) {
        quietSince = Clock::now();
        if (ahead.insert(ticket).second) plan.waitFor(heard->from);
      }
    }
    while (auto heard = Receive(asking)) {
      if (heard->text.size() >= 2 && heard->text[0] == 0 && heard->text[1] == EngineAnswerType) {
        return heard->from;
      }
    }
    // Tested after both queues are drained, so an announcement that has already arrived still
    // counts.
    if (plan.mayHost && Clock::now() - quietSince >= Window) return std::string();
  }
  return std::nullopt;
}

bool PortTaken(int port, bool tcp) {
  const int fd = socket(AF_INET, (tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // As a game's server binds: a TCP one may reuse a port whose last game
  // is still closing.
  const int yes = 1;
  if (tcp) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  // Only EADDRINUSE counts as taken; other failures, like a socket that cannot be made, are not
  // reported here. errno is read before close, which could change it, and closing frees the port
  // for the game.
  const bool taken =
      bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
  close(fd);
  return taken;
}

std::vector<std::string> OwnAddresses() {
  std::vector<std::string> list;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return list;
  for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
    // Interfaces that are down or loopback are left out, as other machines cannot reach this one
    // through them.
    if ((at->ifa_flags & IFF_UP) == 0 || (at->ifa_flags & IFF_LOOPBACK) != 0) continue;
    if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_INET) continue;
    char name[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr, name,
              sizeof name);
    list.emplace_back(name);
  }
  freeifaddrs(interfaces);
  return list;
}

HostBeacon::HostBeacon(const MeetingPlan& plan, bool tcp) {
  // The plan is captured by value because the thread outlives the constructor's argument. The
  // thread also uses stop_, so the beacon must not move, and its destructor has to wait for the
  // thread.
  thread_ = std::thread([this, plan, tcp] {
    Socket socket;
    bool open = false;
    while (!stop_) {
      // Once the port has been seen open it stays reported as open, and the tables are not read
      // again.
      open = open || PortOpen(plan.gamePort, tcp);
      const std::string text = Announcement(plan, "HOST") + (open ? " 1" : " 0");
      Broadcast(socket, plan.meetingPort, text.data(), text.size());
      std::this_thread::sleep_for(SendEvery);
    }
  });
}

HostBeacon::~HostBeacon() {
  // The flag has to be set before join, or the loop would never end. The wait is about one send
  // interval at most.
  stop_ = true;
  thread_.join();
}

}  // namespace dos
