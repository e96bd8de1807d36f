// Any bytes as a name index: records alone are refused or read whole and
// find their own names again; a stored index is refused or taken, its time
// stamps fit in nanoseconds, and every lookup in it stays within its bytes
// (whatever its table of record starts says) and finds names in ascending
// order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/names/stored_name_index.h"

namespace {

void LookUp(const dos::host::NameIndex& index) {
  for (const char* shortName : {"DOOM.EXE", "A", "", "ZZZZZZZZ.ZZZ"}) {
    const auto names = index.HostNamesOf(shortName);
    if (!std::is_sorted(names.begin(), names.end())) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (const auto index = dos::host::NameIndex::FromBytes(input)) {
    LookUp(*index);
    // The records' own short names are found again.
    const std::string first(input.substr(0, input.find('\0')));
    if (!input.empty() && index->HostNamesOf(first).empty()) std::abort();
  }
  // As they come, and as records and a table behind a header that fits them.
  // The second half of the bytes (in whole starts) as the table.
  const std::size_t tableBytes = input.size() / 2 / 4 * 4;
  const std::string header = "quarvel names 4\n/usr/bin\n1 2 3 4 5 6 7 8 9\n" +
                             std::to_string(input.size() - tableBytes) + " " +
                             std::to_string(tableBytes / 4) + "\n";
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
    LookUp(stored->index);
  }
  return 0;
}
