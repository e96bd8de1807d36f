#include "platform/names/name_index.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "doom/ascii_case.h"
#include "platform/names/dos_names.h"

namespace dos::host {

namespace {

// A record as one text: "SHORT\0host" sorts by short name, then host name.
// Within the bytes whatever they hold: a start beyond them is an empty
// record, a record without its NULs runs to their end.
std::string_view RecordAt(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return {};
  const std::size_t shortEnd = bytes.find('\0', at);
  if (shortEnd == std::string_view::npos) return bytes.substr(at);
  const std::size_t end = bytes.find('\0', shortEnd + 1);
  return bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

void AppendStart(std::string& table, std::size_t start) {
  const auto value = static_cast<std::uint32_t>(start);
  for (int shift = 0; shift < 32; shift += 8) table += static_cast<char>((value >> shift) & 0xFF);
}

// An index's own bytes: its records and the table of their starts.
struct Owned {
  std::string records;
  std::string table;
};

// Calls found(at) for each NUL byte of `bytes` in order while it returns
// true; false when it stopped.
template <class Found>
bool ForEachNul(std::string_view bytes, const Found& found) {
  for (std::size_t at = bytes.find('\0'); at != std::string_view::npos;
       at = bytes.find('\0', at + 1)) {
    if (!found(at)) return false;
  }
  return true;
}

// The key of a host name: its 8.3 name, or its marked ASCII upper case.
std::string KeyOf(std::string_view hostName) {
  if (auto shortName = names::ShortNameOf(hostName)) return *shortName;
  return "\x01" + AsciiUpper(hostName);
}

}  // namespace

NameIndex NameIndex::Of(const std::vector<std::string>& hostNames) {
  std::string unsorted;
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // each record's start and size
  spans.reserve(hostNames.size());
  for (const std::string& hostName : hostNames) {
    const std::size_t start = unsorted.size();
    unsorted.append(KeyOf(hostName)).append(1, '\0').append(hostName);
    spans.emplace_back(start, unsorted.size() - start);
    unsorted.append(1, '\0');
  }
  // Compared as whole texts, found once: a comparison costs no search.
  std::vector<std::string_view> records;
  records.reserve(spans.size());
  for (const auto& [start, size] : spans)
    records.push_back(std::string_view(unsorted).substr(start, size));
  std::sort(records.begin(), records.end());
  auto owned = std::make_shared<Owned>();
  owned->records.reserve(unsorted.size());
  owned->table.reserve(records.size() * 4);
  for (const std::string_view record : records) {
    AppendStart(owned->table, owned->records.size());
    owned->records.append(record).append(1, '\0');
  }
  const std::string_view bytes = owned->records;
  const std::string_view table = owned->table;
  return FromTable(std::move(owned), bytes, table);
}

std::optional<NameIndex> NameIndex::FromBytes(std::string bytes) {
  if (bytes.size() > UINT32_MAX) return std::nullopt;
  auto owned = std::make_shared<Owned>();
  owned->records = std::move(bytes);
  const std::string_view records = owned->records;
  std::string_view previous;
  std::size_t start = 0;       // of the record being read
  std::size_t fieldStart = 0;  // of its short name, then of its host name
  bool inHostName = false;
  const bool whole = ForEachNul(records, [&](std::size_t nul) {
    if (nul == fieldStart) return false;  // an empty name
    fieldStart = nul + 1;
    if (!inHostName) {
      inHostName = true;
      return true;
    }
    const std::string_view record = records.substr(start, nul - start);
    // In strict order, or a lookup would miss names.
    if (!owned->table.empty() && !(previous < record)) return false;
    AppendStart(owned->table, start);
    previous = record;
    start = fieldStart;
    inHostName = false;
    return true;
  });
  if (!whole || start != records.size()) return std::nullopt;
  const std::string_view table = owned->table;
  return FromTable(std::move(owned), records, table);
}

NameIndex NameIndex::FromTable(std::shared_ptr<const void> keep, std::string_view records,
                               std::string_view table) {
  NameIndex index;
  index.keep_ = std::move(keep);
  index.bytes_ = records;
  index.table_ = table.substr(0, table.size() / 4 * 4);
  return index;
}

std::string_view NameIndex::Record(std::size_t i) const {
  std::uint32_t start = 0;
  for (int b = 3; b >= 0; --b) {
    start = (start << 8) | static_cast<unsigned char>(table_[i * 4 + static_cast<std::size_t>(b)]);
  }
  return RecordAt(bytes_, start);
}

std::vector<std::string> NameIndex::HostNamesOf(std::string_view shortName) const {
  std::string key(shortName);
  key += '\0';
  std::size_t low = 0;
  std::size_t high = Count();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (Record(middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  std::vector<std::string> hostNames;
  for (std::size_t i = low; i < Count(); ++i) {
    const std::string_view record = Record(i);
    if (!record.starts_with(key)) break;
    hostNames.emplace_back(record.substr(key.size()));
  }
  // Ascending whatever a stored table holds.
  if (!std::is_sorted(hostNames.begin(), hostNames.end())) {
    std::sort(hostNames.begin(), hostNames.end());
  }
  return hostNames;
}

std::vector<std::string> NameIndex::HostNamesInAnyCase(std::string_view hostName) const {
  return HostNamesOf(KeyOf(hostName));
}

}  // namespace dos::host
