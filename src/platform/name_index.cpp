/*
 * Builds, checks and searches a sorted block of name records. Of and FromBytes both end with the
 * block in strict or sorted order and a list of record offsets, which HostNamesOf needs for its
 * binary search.
 */
#include "platform/name_index.h"

#include <algorithm>

#include "platform/dos_names.h"

namespace dos::host {

namespace {

// A record as one text: "SHORT\0host" sorts by short name, then host name.
std::string_view RecordAt(const std::string& bytes, std::size_t at) {
  // The view leaves out the closing NUL but keeps the one between the names, which sorts "AB"
  // before "ABC".
  const std::size_t shortEnd = bytes.find('\0', at);
  return std::string_view(bytes).substr(at, bytes.find('\0', shortEnd + 1) - at);
}

}  // namespace

NameIndex NameIndex::Of(const std::vector<std::string>& hostNames) {
  std::string unsorted;
  std::vector<std::size_t> starts;
  for (const std::string& hostName : hostNames) {
    const auto shortName = names::ShortNameOf(hostName);
    if (!shortName) continue;
    starts.push_back(unsorted.size());
    unsorted.append(*shortName).append(1, '\0').append(hostName).append(1, '\0');
  }
  std::sort(starts.begin(), starts.end(), [&](std::size_t a, std::size_t b) {
    return RecordAt(unsorted, a) < RecordAt(unsorted, b);
  });
  NameIndex index;
  index.bytes_.reserve(unsorted.size());
  index.records_.reserve(starts.size());
  // Copies the records in sorted order, so the block itself becomes the stored form.
  for (const std::size_t at : starts) {
    index.records_.push_back(index.bytes_.size());
    index.bytes_.append(RecordAt(unsorted, at)).append(1, '\0');
  }
  return index;
}

std::optional<NameIndex> NameIndex::FromBytes(std::string bytes) {
  NameIndex index;
  std::string_view previous;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t shortEnd = bytes.find('\0', at);
    // A missing terminator or an empty name rejects the whole block.
    if (shortEnd == std::string::npos || shortEnd == at) return std::nullopt;
    const std::size_t hostEnd = bytes.find('\0', shortEnd + 1);
    if (hostEnd == std::string::npos || hostEnd == shortEnd + 1) return std::nullopt;
    const std::string_view record = std::string_view(bytes).substr(at, hostEnd - at);
    // In strict order, or a lookup would miss names.
    if (!index.records_.empty() && !(previous < record)) return std::nullopt;
    index.records_.push_back(at);
    previous = record;
    at = hostEnd + 1;
  }
  // Moved only after the loop, since previous and record are views into bytes; the offsets stay
  // valid.
  index.bytes_ = std::move(bytes);
  return index;
}

std::vector<std::string> NameIndex::HostNamesOf(std::string_view shortName) const {
  std::string key(shortName);
  key += '\0';
  // The key "FOO\0" sorts before every record of FOO, so the search lands on the first one, and
  // its NUL keeps "FOOBAR" from matching.
  auto it = std::lower_bound(
      records_.begin(), records_.end(), key,
      [&](std::size_t at, const std::string& wanted) { return RecordAt(bytes_, at) < wanted; });
  std::vector<std::string> hostNames;
  for (; it != records_.end(); ++it) {
    const std::string_view record = RecordAt(bytes_, *it);
    if (!record.starts_with(key)) break;
    hostNames.emplace_back(record.substr(key.size()));
  }
  return hostNames;
}

}  // namespace dos::host
