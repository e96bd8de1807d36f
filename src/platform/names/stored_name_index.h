#pragma once
// Name indexes of large host directories kept between runs, in the user's
// cache folder ($XDG_CACHE_HOME/quarvel, ~/.cache/quarvel): a program looked
// for along PATH need not read /usr/bin again on every start. An index is
// stored with the state of its directory when it was read, and is only as
// good as the caller's check of that state against the directory's own.

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/names/name_index.h"

namespace dos::host {

struct StoredNameIndex {
  NameIndex index;
  struct stat dirStat {};  // st_dev, st_ino, st_size and the time stamps
  timespec readAt{};
};

// Directories of fewer entries are read again at less cost than a stored
// index is read.
inline constexpr std::size_t StoredIndexMinEntries = 256;

// Where the indexes are kept; empty when neither XDG_CACHE_HOME nor HOME is set.
std::string NameIndexFolder();
// The stored index of `hostDir`; none unless a whole one is there, in a
// regular file of this user's own (never waited for: a FIFO in its place is
// no index).
std::optional<StoredNameIndex> LoadNameIndex(const std::string& hostDir);
// The stored form read back, when it is the index of `hostDir`.
std::optional<StoredNameIndex> ParseNameIndex(std::string bytes, const std::string& hostDir);
// Keeps the index of `hostDir` for later runs; quietly nothing when it
// cannot be written.
void StoreNameIndex(const std::string& hostDir, const StoredNameIndex& stored);

}  // namespace dos::host
