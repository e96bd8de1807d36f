#include "platform/names/stored_name_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/posix/host_path.h"
#include "platform/posix/remembered_stat.h"
#include "platform/posix/xdg_dirs.h"

namespace dos::host {

namespace {

// 2: names that cannot be 8.3 names are kept too; 3: the header gives the
// records' length; 4: a table of where each record starts follows them, so
// that a lookup needs no pass over the whole index first.
constexpr std::string_view Magic = "quarvel names 4\n";
// Far more than the index of a directory of 100,000 entries takes.
constexpr off_t MaxStoredSize = 64 << 20;
// Until the year 2255: in nanoseconds still far from the end of 64 bits.
constexpr long long MaxSeconds = 9'000'000'000LL;

// One file per directory, named by a hash of its path; the path itself is
// stored too, so two directories of one hash never mix.
std::string StoreFileOf(const std::string& hostDir) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : hostDir) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  }
  char name[32];
  const auto [end, ec] = std::to_chars(name, name + sizeof name, hash, 16);
  return NameIndexFolder() + "/names-" + std::string(name, end) + ".idx";
}

// "dev ino mtime mtime-ns ctime ctime-ns size read read-ns": the directory's
// state and when it was read.
std::string StampLine(const StoredNameIndex& stored) {
  const struct stat& st = stored.dirStat;
  std::string line;
  for (const long long value :
       {static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
        static_cast<long long>(st.st_mtim.tv_sec), static_cast<long long>(st.st_mtim.tv_nsec),
        static_cast<long long>(st.st_ctim.tv_sec), static_cast<long long>(st.st_ctim.tv_nsec),
        static_cast<long long>(st.st_size), static_cast<long long>(stored.readAt.tv_sec),
        static_cast<long long>(stored.readAt.tv_nsec)}) {
    if (!line.empty()) line += ' ';
    line += std::to_string(value);
  }
  return line + '\n';
}

bool ParseStamps(std::string_view line, StoredNameIndex& stored) {
  long long values[9] = {};
  const char* at = line.data();
  const char* const end = line.data() + line.size();
  for (std::size_t i = 0; i < 9; ++i) {
    if (i > 0) {
      if (at == end || *at != ' ') return false;
      ++at;
    }
    const auto [next, ec] = std::from_chars(at, end, values[i]);
    if (ec != std::errc()) return false;
    at = next;
  }
  if (at != end) return false;
  // Time stamps a clock can give: they are turned into nanoseconds.
  for (const std::size_t i : {2, 4, 7}) {
    if (values[i] < 0 || values[i] > MaxSeconds || values[i + 1] < 0 ||
        values[i + 1] >= 1'000'000'000) {
      return false;
    }
  }
  struct stat& st = stored.dirStat;
  st.st_dev = static_cast<dev_t>(values[0]);
  st.st_ino = static_cast<ino_t>(values[1]);
  st.st_mtim = {static_cast<time_t>(values[2]), static_cast<long>(values[3])};
  st.st_ctim = {static_cast<time_t>(values[4]), static_cast<long>(values[5])};
  st.st_size = static_cast<off_t>(values[6]);
  stored.readAt = {static_cast<time_t>(values[7]), static_cast<long>(values[8])};
  return true;
}

// "length count": the records' length in bytes and how many there are, in
// decimal: an index cut short anywhere, even between two records, is told
// from a whole one. A record takes four bytes at least.
bool ParseSizes(std::string_view line, std::size_t& length, std::size_t& count) {
  const char* const end = line.data() + line.size();
  const auto [space, ec] = std::from_chars(line.data(), end, length);
  if (ec != std::errc() || space == end || *space != ' ') return false;
  const auto [last, ec2] = std::from_chars(space + 1, end, count);
  return ec2 == std::errc() && last == end && count <= length / 4;
}

// The next line of `text` from `at` (without its end), or none.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(at, end - at);
  at = end + 1;
  return line;
}

}  // namespace

std::string NameIndexFolder() {
  const std::string cache = XdgBaseDirectory("XDG_CACHE_HOME", ".cache");
  return cache.empty() ? cache : cache + "/quarvel";
}

namespace {

// The stored form over bytes that `keep` holds.
std::optional<StoredNameIndex> ParseView(std::shared_ptr<const void> keep, std::string_view bytes,
                                         const std::string& hostDir) {
  if (!bytes.starts_with(Magic)) return std::nullopt;
  std::size_t at = Magic.size();
  const auto path = NextLine(bytes, at);
  const auto stamps = path ? NextLine(bytes, at) : std::nullopt;
  const auto sizes = stamps ? NextLine(bytes, at) : std::nullopt;
  StoredNameIndex stored;
  std::size_t recordBytes = 0;
  std::size_t count = 0;
  if (!sizes || *path != hostDir || !ParseStamps(*stamps, stored) ||
      !ParseSizes(*sizes, recordBytes, count)) {
    return std::nullopt;
  }
  // The records, then exactly the table of their starts.
  const std::size_t left = bytes.size() - at;
  if (recordBytes > left || (left - recordBytes) / 4 != count || (left - recordBytes) % 4 != 0) {
    return std::nullopt;
  }
  stored.index = NameIndex::FromTable(std::move(keep), bytes.substr(at, recordBytes),
                                      bytes.substr(at + recordBytes));
  return stored;
}

}  // namespace

std::optional<StoredNameIndex> LoadNameIndex(const std::string& hostDir) {
  if (NameIndexFolder().empty()) return std::nullopt;
  // Without blocking: a FIFO or a device in the index's place must not hold
  // the start up.
  const int fd =
      open(StoreFileOf(hostDir).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  void* map = MAP_FAILED;
  // Only a file of this user's own counts: nobody else decides what names
  // this program sees.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_size > 0 &&
      st.st_size <= MaxStoredSize) {
    // Mapped, not read: a big index is neither copied nor cleared first. A
    // new index takes the file's place under a new name, so this one stays.
    map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  close(fd);
  if (map == MAP_FAILED) return std::nullopt;
  const auto size = static_cast<std::size_t>(st.st_size);
  std::shared_ptr<const void> keep(
      map, [size](const void* bytes) { munmap(const_cast<void*>(bytes), size); });
  return ParseView(std::move(keep), std::string_view(static_cast<const char*>(map), size), hostDir);
}

std::optional<StoredNameIndex> ParseNameIndex(std::string bytes, const std::string& hostDir) {
  auto keep = std::make_shared<const std::string>(std::move(bytes));
  const std::string_view view = *keep;
  return ParseView(std::move(keep), view, hostDir);
}

void StoreNameIndex(const std::string& hostDir, const StoredNameIndex& stored) {
  const std::string folder = NameIndexFolder();
  if (folder.empty() || hostDir.find('\n') != std::string::npos ||
      !MakeHostDirectories(folder, 0700)) {
    return;
  }
  std::string bytes(Magic);
  const std::string_view records = stored.index.Bytes();
  bytes.append(hostDir).append(1, '\n').append(StampLine(stored));
  const std::string_view table = stored.index.Table();
  bytes.append(std::to_string(records.size())).append(1, ' ');
  bytes.append(std::to_string(table.size() / 4)).append(1, '\n').append(records).append(table);
  // Written beside its place and moved there whole: a reader sees the old
  // file or the new one.
  const std::string target = StoreFileOf(hostDir);
  const std::string fresh = target + "." + std::to_string(getpid());
  constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(fresh.c_str(), Flags, 0600);
  if (fd < 0 && errno == EEXIST) {
    unlink(fresh.c_str());  // left by an earlier run of this process id
    fd = open(fresh.c_str(), Flags, 0600);
  }
  if (fd < 0) return;
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + put, bytes.size() - put);
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  const bool whole = close(fd) == 0 && put == bytes.size();
  if (!whole || rename(fresh.c_str(), target.c_str()) != 0) unlink(fresh.c_str());
  ForgetRememberedStats();
}

}  // namespace dos::host
