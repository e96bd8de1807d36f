// Any bytes as a stored name index: it is refused or read whole, its time
// stamps fit in nanoseconds, and every lookup in it stays within its bytes
// and finds names in ascending order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/names/stored_name_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // As they come, and as the records of a header that fits them.
  const std::string header =
      "quarvel names 3\n/usr/bin\n1 2 3 4 5 6 7 8 9\n" + std::to_string(input.size()) + "\n";
  for (const std::string& prefix : {std::string(), header}) {
    const auto stored = dos::host::ParseNameIndex(prefix + input, "/usr/bin");
    if (!stored) continue;
    // Each stamp in nanoseconds stays within 64 bits.
    for (const timespec& t : {stored->dirStat.st_mtim, stored->dirStat.st_ctim, stored->readAt}) {
      if (t.tv_sec < 0 || t.tv_sec > 9'000'000'000LL || t.tv_nsec < 0 ||
          t.tv_nsec >= 1'000'000'000) {
        std::abort();
      }
    }
    for (const char* shortName : {"DOOM.EXE", "A", "", "ZZZZZZZZ.ZZZ"}) {
      const auto names = stored->index.HostNamesOf(shortName);
      if (!std::is_sorted(names.begin(), names.end())) std::abort();
    }
    // The records' own short names are found again.
    const std::string_view bytes = stored->index.Bytes();
    const std::string first(bytes.substr(0, bytes.find('\0')));
    if (!bytes.empty() && stored->index.HostNamesOf(first).empty()) std::abort();
  }
  return 0;
}
