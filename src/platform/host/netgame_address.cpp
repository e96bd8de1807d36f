/*
 * Checks and splits the text form of a game's address. SplitNetgameAddress checks nothing itself,
 * so its input should have passed IsNetgameAddress first.
 */
#include "platform/host/netgame_address.h"

#include <cstdlib>

#include "platform/text/decimal.h"

namespace dos {

namespace {

bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

bool IsPort(std::string_view text) { return ReadDecimal(text, 1, 65535).has_value(); }

}  // namespace

bool IsNetgameAddress(std::string_view text) {
  const auto colon = text.find(':');
  // Without a colon the count is npos, which takes the whole text as the host.
  const std::string_view host = text.substr(0, colon);
  if (colon != text.npos && !IsPort(text.substr(colon + 1))) return false;
  if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
  for (char c : host) {
    if (!IsHostNameCharacter(c)) return false;
  }
  return true;
}

void SplitNetgameAddress(std::string_view address, int defaultPort, std::string& host, int& port) {
  const auto colon = address.find(':');
  host = std::string(address.substr(0, colon));
  // "lan:2342" gives "lan" and 2342; "lan" alone gives defaultPort. The copy gives strtol the
  // null-ended text it needs.
  port = colon == address.npos ? defaultPort
                               : static_cast<int>(std::strtol(
                                     std::string(address.substr(colon + 1)).c_str(), nullptr, 10));
}

}  // namespace dos
