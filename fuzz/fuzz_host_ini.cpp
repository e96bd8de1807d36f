// The host configuration's reader on any text: it fills the record or names
// the first malformed line, and that message holds no control character
// that could reach the terminal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/host/host_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dos::HostConfig config;
  const auto error = dos::ParseHostConfig(text, "host.ini", config);
  if (error) {
    const std::string& message = error->message;
    for (std::size_t i = 0; i < message.size(); ++i) {
      const auto c = static_cast<unsigned char>(message[i]);
      if (c < 0x20 || c == 0x7F) __builtin_trap();
      // C1 controls as UTF-8 (C2 80..C2 9F)
      if (c == 0xC2 && i + 1 < message.size() &&
          static_cast<unsigned char>(message[i + 1]) < 0xA0) {
        __builtin_trap();
      }
    }
  } else {
    for (const auto& [letter, dir] : config.drives) {
      if (letter < 'A' || letter > 'Z' || letter == 'C' || dir.empty() || dir[0] != '/') {
        __builtin_trap();
      }
    }
  }
  return 0;
}
