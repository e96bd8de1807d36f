#include "platform/names/name_index.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "doom/ascii_case.h"
#include "platform/names/dos_names.h"

namespace dos::host {

namespace {

// A record as one text: "SHORT\0host" sorts by short name, then host name.
std::string_view RecordAt(std::string_view bytes, std::size_t at) {
  const std::size_t shortEnd = bytes.find('\0', at);
  return bytes.substr(at, bytes.find('\0', shortEnd + 1) - at);
}

// Calls found(at) for each NUL byte of `bytes` in order while it returns
// true; false when it stopped. A big index holds a few hundred thousand of
// them, found sixteen bytes at a time.
template <class Found>
bool ForEachNul(std::string_view bytes, const Found& found) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero)));
    while (mask != 0) {
      if (!found(i + static_cast<std::size_t>(__builtin_ctz(mask)))) return false;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < bytes.size(); ++i) {
    if (bytes[i] == '\0' && !found(i)) return false;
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
  auto bytes = std::make_shared<std::string>();
  bytes->reserve(unsorted.size());
  NameIndex index;
  index.records_.reserve(records.size());
  for (const std::string_view record : records) {
    index.records_.push_back(static_cast<std::uint32_t>(bytes->size()));
    bytes->append(record).append(1, '\0');
  }
  index.bytes_ = *bytes;
  index.keep_ = std::move(bytes);
  return index;
}

std::optional<NameIndex> NameIndex::FromBytes(std::string bytes) {
  auto keep = std::make_shared<const std::string>(std::move(bytes));
  const std::string_view view = *keep;
  return FromView(std::move(keep), view);
}

std::optional<NameIndex> NameIndex::FromView(std::shared_ptr<const void> keep,
                                             std::string_view bytes) {
  if (bytes.size() > UINT32_MAX) return std::nullopt;
  NameIndex index;
  // Records take some 16 bytes or more: a big index's offsets find their room at once.
  index.records_.reserve(bytes.size() / 16);
  std::string_view previous;
  std::size_t start = 0;       // of the record being read
  std::size_t fieldStart = 0;  // of its short name, then of its host name
  bool inHostName = false;
  const bool whole = ForEachNul(bytes, [&](std::size_t nul) {
    if (nul == fieldStart) return false;  // an empty name
    fieldStart = nul + 1;
    if (!inHostName) {
      inHostName = true;
      return true;
    }
    const std::string_view record = bytes.substr(start, nul - start);
    // In strict order, or a lookup would miss names.
    if (!index.records_.empty() && !(previous < record)) return false;
    index.records_.push_back(static_cast<std::uint32_t>(start));
    previous = record;
    start = fieldStart;
    inHostName = false;
    return true;
  });
  if (!whole || start != bytes.size()) return std::nullopt;
  index.keep_ = std::move(keep);
  index.bytes_ = bytes;
  return index;
}

std::vector<std::string> NameIndex::HostNamesOf(std::string_view shortName) const {
  std::string key(shortName);
  key += '\0';
  auto it = std::lower_bound(
      records_.begin(), records_.end(), key,
      [&](std::uint32_t at, const std::string& wanted) { return RecordAt(bytes_, at) < wanted; });
  std::vector<std::string> hostNames;
  for (; it != records_.end(); ++it) {
    const std::string_view record = RecordAt(bytes_, *it);
    if (!record.starts_with(key)) break;
    hostNames.emplace_back(record.substr(key.size()));
  }
  return hostNames;
}

std::vector<std::string> NameIndex::HostNamesInAnyCase(std::string_view hostName) const {
  return HostNamesOf(KeyOf(hostName));
}

}  // namespace dos::host
