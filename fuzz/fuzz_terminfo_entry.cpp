// Any bytes as a terminal's terminfo file: they are refused or read, and
// every capability asked for stays within them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal/terminfo_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entry =
      dos::TerminfoEntry::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!entry) return 0;
  for (std::size_t index = 0; index < 420; ++index) {
    static_cast<void>(entry->Flag(index));
    static_cast<void>(entry->Number(index));
    static_cast<void>(entry->String(index));
  }
  for (const char* name : {"Ss", "Se", "RGB", "Tc", ""}) {
    static_cast<void>(entry->ExtendedFlag(name));
    static_cast<void>(entry->ExtendedString(name));
  }
  return 0;
}
