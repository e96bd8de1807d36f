#pragma once
// Machines for network games made of network namespaces, so that the
// players' broadcasts never leave this computer: each machine has loopback,
// and a LAN card only where the test gives it one.

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/host_tools.h"

namespace net_test {

// Why namespaces cannot be made here, or empty.
inline std::string NoNamespaces() {
  if (geteuid() != 0 || !test::HaveCommand("ip")) return "needs root and iproute2";
  return {};
}

class Machines {
 public:
  Machines() = default;
  ~Machines() {
    for (const int fd : held_) close(fd);
    for (const std::string& name : names_) Run("ip netns del " + name);
  }
  Machines(const Machines&) = delete;
  Machines& operator=(const Machines&) = delete;

  // A machine without a network: loopback only, no route anywhere. Returns
  // the prefix that runs a command on it, empty when it could not be made.
  std::string Add() {
    const std::string name = Name(names_.size());
    if (!Run("ip netns add " + name)) return {};
    names_.push_back(name);
    return Run("ip -n " + name + " link set lo up") ? "ip netns exec " + name : std::string();
  }
  // Machine `index` gets a LAN card 10.77.0.<index + 1>/24 with a default
  // route; its cable leads to machine `other` (which gets a card too) or,
  // when that is the same machine, to nothing.
  bool Wire(std::size_t index, std::size_t other) {
    const std::string end = Card(index, other, 'a');
    const std::string farEnd = Card(other, index, 'b');
    if (!Run("ip -n " + names_[index] + " link add " + end + " type veth peer name " + farEnd +
             " netns " + names_[other])) {
      return false;
    }
    return Address(index, end, other == index ? "10.77.0.254" : Ip(other)) &&
           (other == index ? Run("ip -n " + names_[index] + " link set " + farEnd + " up")
                           : Address(other, farEnd, Ip(index)));
  }
  static std::string Ip(std::size_t index) { return "10.77.0." + std::to_string(index + 1); }

  // Another program's socket on machine `index`, bound to the port (a TCP
  // one listening) until the machines go.
  bool HoldPort(std::size_t index, int port, bool tcp) {
    const int here = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    const int there = open(("/run/netns/" + names_[index]).c_str(), O_RDONLY | O_CLOEXEC);
    bool held = false;
    if (here >= 0 && there >= 0 && setns(there, CLONE_NEWNET) == 0) {
      held = HoldPortHere(port, tcp);
      setns(here, CLONE_NEWNET);
    }
    for (const int fd : {here, there}) {
      if (fd >= 0) close(fd);
    }
    return held;
  }
  // The same on the machine the test process is on.
  bool HoldPortHere(int port, bool tcp) {
    const int fd = socket(AF_INET, (tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (fd < 0) return false;
    held_.push_back(fd);
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           (!tcp || listen(fd, 1) == 0);
  }

  // Moves the test process itself to a machine without a network, where it
  // can (as root), for the tests that run the network code in-process.
  static void MoveHereWherePossible() {
    if (NoNamespaces().empty() && unshare(CLONE_NEWNET) == 0) Run("ip link set lo up");
  }

 private:
  static bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }
  static std::string Name(std::size_t index) {
    return "qvnet-" + std::to_string(getpid()) + "-" + std::to_string(index);
  }
  // Interface names have at most 15 characters.
  static std::string Card(std::size_t index, std::size_t other, char end) {
    return "qv" + std::to_string(getpid() % 100000) + "-" + std::to_string(index) +
           std::to_string(other) + end;
  }
  bool Address(std::size_t index, const std::string& card, const std::string& gateway) const {
    const std::string in = "ip -n " + names_[index] + " ";
    return Run(in + "addr add " + Ip(index) + "/24 brd 10.77.0.255 dev " + card) &&
           Run(in + "link set " + card + " up") &&
           Run(in + "route add default via " + gateway + " dev " + card + " onlink");
  }
  std::vector<std::string> names_;
  std::vector<int> held_;  // the sockets of HoldPort
};

}  // namespace net_test
