#pragma once
// Addresses of network games: a host name or IPv4 address with an optional
// ":port", as a player types it into the phone book or host.ini.

#include <string>
#include <string_view>

namespace dos {

// The lowest base port host.ini may set: the port below it is where
// instances find each other, and stays clear of the privileged ports.
inline constexpr int MinimumNetgamePort = 1025;

// True for "host", "host:port", "1.2.3.4", "1.2.3.4:2342": letters, digits,
// dots and inner hyphens, a port 1..65535. Nothing a shell or an engine
// could read as more than one address.
bool IsNetgameAddress(std::string_view text);

// "host:port" -> "host" and port; without a port, `defaultPort`.
void SplitNetgameAddress(std::string_view address, int defaultPort, std::string& host, int& port);

}  // namespace dos
