#include "platform/names/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <unordered_set>

#include "platform/names/dos_names.h"
#include "platform/names/name_index.h"
#include "platform/names/stored_name_index.h"
#include "platform/posix/remembered_stat.h"

namespace dos::host {

namespace {

// What is kept of a directory in this run: `what`, read at `readAt` while
// the directory's state was `dirStat`, in the stretch of remembered states
// `stretch` (0 for none).
template <class T>
struct Kept {
  std::shared_ptr<const T> what;
  struct stat dirStat {};
  timespec readAt{};
  std::uint64_t stretch = 0;
};

// Directories by host path: their listings, and their name indexes.
template <class T>
std::unordered_map<std::string, Kept<T>>& KeptOf() {
  static std::unordered_map<std::string, Kept<T>> kept;
  return kept;
}

constexpr std::size_t CacheLimit = 256;

long long Nanos(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

// Time stamps come from the kernel's coarse clock: one tick of it (plus a
// millisecond) is how far a stamp may lag behind the precise clock.
long long StampTick() {
  static const long long tick = [] {
    timespec res{};
    if (clock_getres(CLOCK_REALTIME_COARSE, &res) != 0) return 20'000'000LL;
    return std::min(Nanos(res), 50'000'000LL) + 1'000'000LL;
  }();
  return tick;
}

// A listing is trusted only when it was read clearly after the directory's
// last change: a change in the same clock tick as the reading would leave the
// time stamp as it was. Time stamps without a fraction come from a file system
// that keeps whole seconds, which needs a wider margin.
template <class Cached>
bool Trusted(const Cached& cached, const struct stat& now) {
  if (Nanos(now.st_mtim) != Nanos(cached.dirStat.st_mtim) ||
      Nanos(now.st_ctim) != Nanos(cached.dirStat.st_ctim) || now.st_ino != cached.dirStat.st_ino ||
      now.st_dev != cached.dirStat.st_dev || now.st_size != cached.dirStat.st_size) {
    return false;
  }
  // Within the stretch it was read in, the directory is as it was then.
  if constexpr (requires { cached.stretch; }) {
    if (cached.stretch != 0 && cached.stretch == StatStretch()) return true;
  }
  const long long changed = std::max(Nanos(now.st_mtim), Nanos(now.st_ctim));
  const long long margin = now.st_mtim.tv_nsec == 0 ? 2'000'000'000LL : StampTick();
  return Nanos(cached.readAt) > changed + margin;
}

// What is kept of `hostDir` while it is trusted for its state `now`, else null.
template <class T>
std::shared_ptr<const T> TrustedKept(const std::string& hostDir, const struct stat& now) {
  const auto& kept = KeptOf<T>();
  const auto it = kept.find(hostDir);
  return it != kept.end() && Trusted(it->second, now) ? it->second.what : nullptr;
}

template <class T>
void Keep(const std::string& hostDir, Kept<T> fresh) {
  auto& kept = KeptOf<T>();
  if (kept.size() >= CacheLimit) kept.clear();
  kept[hostDir] = std::move(fresh);
}

// Reads the directory open at `fd` (which stays open). Entry kinds come from
// the directory read itself; only links and entries of unknown kind are
// looked at, relative to the directory.
std::shared_ptr<const DirListing> ReadListing(int fd) {
  const int readFd = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readFd < 0) return nullptr;
  DIR* dir = fdopendir(readFd);
  if (dir == nullptr) {
    const int saved = errno;
    close(readFd);
    errno = saved;
    return nullptr;
  }
  auto listing = std::make_shared<DirListing>();
  struct statvfs fs {};
  listing->readOnlyFileSystem = fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
  auto& entries = listing->entries;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isDirectory = entry->d_type == DT_DIR;
    if (entry->d_type != DT_REG && entry->d_type != DT_DIR) {
      // Links and unknown types count as what they lead to; anything that is
      // neither a file nor a directory (or a dangling link) is left out.
      struct stat st {};
      if (fstatat(fd, entry->d_name, &st, 0) != 0) continue;
      if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
      isDirectory = S_ISDIR(st.st_mode);
    }
    entries.push_back({std::string(name), {}, isDirectory});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.hostName < b.hostName; });
  std::vector<std::string_view> hostNames;
  hostNames.reserve(entries.size());
  for (const auto& e : entries) hostNames.push_back(e.hostName);
  auto dosNames = names::AssignDosNames(hostNames);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
  return listing;
}

// The listing of the directory open at `fd`, whose state is `now`: the
// cached one while the directory has not changed, else read anew.
std::shared_ptr<const DirListing> Listing(const std::string& hostDir, int fd,
                                          const struct stat& now) {
  if (auto kept = TrustedKept<DirListing>(hostDir, now)) return kept;
  Kept<DirListing> fresh;
  clock_gettime(CLOCK_REALTIME, &fresh.readAt);
  fresh.dirStat = now;
  fresh.stretch = StatStretch();
  fresh.what = ReadListing(fd);
  if (!fresh.what) return nullptr;
  Keep(hostDir, fresh);
  return fresh.what;
}

int OpenDirectoryFd(const std::string& hostDir) {
  return open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

const DirEntry* DirListing::Find(std::string_view dosComponent) const {
  if (!indexed_) {
    byDosName_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) byDosName_.emplace(entries[i].dosName, i);
    indexed_ = true;
  }
  if (auto it = byDosName_.find(names::Fold(dosComponent)); it != byDosName_.end()) {
    return &entries[it->second];
  }
  return FindHost(names::Cp437ToHostName(dosComponent));
}

const DirEntry* DirListing::FindHost(std::string_view hostName) const {
  const auto it = std::lower_bound(
      entries.begin(), entries.end(), hostName,
      [](const DirEntry& entry, std::string_view name) { return entry.hostName < name; });
  return it != entries.end() && it->hostName == hostName ? &*it : nullptr;
}

std::shared_ptr<const DirListing> ListDirectory(const std::string& hostDir) {
  struct stat now {};
  if (StatPath(hostDir, now) != 0) return nullptr;
  if (!S_ISDIR(now.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  if (auto kept = TrustedKept<DirListing>(hostDir, now)) return kept;
  const int fd = OpenDirectoryFd(hostDir);
  if (fd < 0) return nullptr;
  auto listing = Listing(hostDir, fd, now);
  const int saved = errno;
  close(fd);
  errno = saved;
  return listing;
}

OpenDirectory::~OpenDirectory() {
  if (fd_ >= 0) close(fd_);
}

std::shared_ptr<const OpenDirectory> OpenForSearch(const std::string& hostDir) {
  const int fd = OpenDirectoryFd(hostDir);
  if (fd < 0) return nullptr;
  struct stat now {};
  auto listing = fstat(fd, &now) == 0 ? Listing(hostDir, fd, now) : nullptr;
  if (!listing) {
    const int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  return std::make_shared<const OpenDirectory>(std::move(listing), fd);
}

namespace {

// A file or directory (a link counts as what it leads to).
enum class Probe { Entry, None, Denied };
Probe ProbeEntry(const std::string& hostDir, std::string_view name, struct stat& st) {
  if (name.find('\0') != std::string_view::npos) return Probe::None;
  if (StatPath(JoinHostPath(hostDir, name), st) != 0) {
    return errno == EACCES ? Probe::Denied : Probe::None;
  }
  return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? Probe::Entry : Probe::None;
}

Lookup Found(DirEntry& found, std::string_view hostName, const struct stat& st) {
  found.hostName = std::string(hostName);
  found.isDirectory = S_ISDIR(st.st_mode);
  return Lookup::Found;
}

// The trusted cached listing of `hostDir`, if there is one; `now` gets the
// directory's state either way (st_size 0 when it cannot be had): `known`,
// the state a lookup one step up found it in, where there is one.
std::shared_ptr<const DirListing> CachedOnly(const std::string& hostDir, struct stat& now,
                                             const struct stat* known = nullptr) {
  now = {};
  if (known != nullptr && S_ISDIR(known->st_mode)) {
    now = *known;
  } else if (StatPath(hostDir, now) != 0) {
    return nullptr;
  }
  return TrustedKept<DirListing>(hostDir, now);
}

// The name index of `hostDir`, whose state is `now`: kept from earlier in
// this run, or from an earlier run, or read anew. Null when it cannot be read.
std::shared_ptr<const NameIndex> IndexOf(const std::string& hostDir, const struct stat& now) {
  if (auto kept = TrustedKept<NameIndex>(hostDir, now)) return kept;
  // A directory of one block holds a few hundred entries at most, on any
  // file system: it is read at less cost than a stored index is looked for.
  constexpr off_t OneBlock = 4096;
  const bool small = now.st_size <= OneBlock;
  if (auto stored = small ? std::nullopt : LoadNameIndex(hostDir);
      stored && Trusted(*stored, now)) {
    auto index = std::make_shared<const NameIndex>(std::move(stored->index));
    Keep<NameIndex>(hostDir, {index, now, stored->readAt});
    return index;
  }
  StoredNameIndex fresh;
  clock_gettime(CLOCK_REALTIME, &fresh.readAt);
  fresh.dirStat = now;
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return nullptr;
  std::vector<std::string> hostNames;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") hostNames.emplace_back(name);
  }
  closedir(dir);
  fresh.index = NameIndex::Of(hostNames);
  if (!small && hostNames.size() >= StoredIndexMinEntries) StoreNameIndex(hostDir, fresh);
  auto index = std::make_shared<const NameIndex>(std::move(fresh.index));
  Keep<NameIndex>(hostDir, {index, now, fresh.readAt, StatStretch()});
  return index;
}

// The host names that fold to `shortName`, bytewise: its case variants when
// there are few, else those the directory holds. False when neither can be had.
bool Competitors(const std::string& hostDir, const struct stat& dir, std::string_view shortName,
                 std::vector<std::string>& out);

// Lookups of case variants made in each directory in this run, and the
// names they were made for: a name is charged once per run, since within a
// stretch of remembered host states it costs nothing to ask again.
struct Lookups {
  std::size_t made = 0;
  std::unordered_set<std::string> names;
};
std::unordered_map<std::string, Lookups>& LookupsMade() {
  static std::unordered_map<std::string, Lookups> made;
  return made;
}

// How many more lookups cost less than reading the whole directory once:
// its size tells roughly how many entries it has (a few dozen bytes each),
// and a lookup by path costs what some thirty entries of a listing cost (a
// system call each, against a few for a whole block of entries). Even a
// small directory costs some sixteen lookups to read: opening it, two reads,
// and its names sorted and folded.
std::size_t LookupBudget(const std::string& hostDir, const struct stat& dir) {
  constexpr off_t SmallestListing = 16 * 1024;
  const auto worth = static_cast<std::size_t>(std::max(dir.st_size, SmallestListing) / 1024);
  const auto it = LookupsMade().find(hostDir);
  const std::size_t made = it == LookupsMade().end() ? 0 : it->second.made;
  return made < worth ? worth - made : 0;
}

void CountLookups(const std::string& hostDir, std::string_view shortName, std::size_t count) {
  auto& made = LookupsMade();
  if (made.size() >= CacheLimit) made.clear();
  Lookups& lookups = made[hostDir];
  if (lookups.names.emplace(shortName).second) lookups.made += count;
}

bool Competitors(const std::string& hostDir, const struct stat& dir, std::string_view shortName,
                 std::vector<std::string>& out) {
  // A name index kept in this run answers without a lookup.
  if (const auto kept = TrustedKept<NameIndex>(hostDir, dir)) {
    out = kept->HostNamesOf(shortName);
    return true;
  }
  out = names::CaseVariants(shortName, LookupBudget(hostDir, dir));
  if (!out.empty()) {
    CountLookups(hostDir, shortName, out.size());
    return true;
  }
  const auto index = dir.st_size > 0 ? IndexOf(hostDir, dir) : nullptr;
  if (!index) return false;
  out = index->HostNamesOf(shortName);
  return true;
}

}  // namespace

namespace {

Lookup FindDirectlyNow(const std::string& hostDir, std::string_view dosComponent, DirEntry& found,
                       struct stat* state) {
  struct stat entry {};
  const auto probed = [&](const std::string& hostName) -> std::optional<Lookup> {
    switch (ProbeEntry(hostDir, hostName, entry)) {
      case Probe::Entry:
        if (state != nullptr) *state = entry;
        return Found(found, hostName, entry);
      case Probe::Denied:
        return Lookup::Denied;
      case Probe::None:
        break;
    }
    return std::nullopt;
  };
  struct stat dir {};
  // The directory's state as the step before found it, kept before `state`
  // is cleared for the entry.
  struct stat known {};
  if (state != nullptr) std::swap(known, *state);
  const std::string folded = names::Fold(dosComponent);
  if (!names::IsShortName(folded)) {
    // No DOS name or alias can be this: only a host entry of exactly this name.
    return probed(names::Cp437ToHostName(dosComponent)).value_or(Lookup::Missing);
  }
  // A listing kept of the directory answers for the cost of one lookup.
  if (const auto listing = CachedOnly(hostDir, dir, &known)) {
    const DirEntry* listed = listing->Find(dosComponent);
    if (listed == nullptr) return Lookup::Missing;
    found = *listed;
    return Lookup::Found;
  }
  const std::string upper = names::Cp437ToHostName(folded);
  // An alias is known only from the listing.
  const bool alias = folded.find('~') != std::string::npos;
  // A name index kept of the directory says which variants exist.
  std::vector<std::string> variants;
  const auto index = alias ? nullptr : TrustedKept<NameIndex>(hostDir, dir);
  if (index) {
    variants = index->HostNamesOf(folded);
    if (variants.empty()) return Lookup::Missing;
  }
  // The all-upper-case entry always keeps its name.
  if (!index || std::find(variants.begin(), variants.end(), upper) != variants.end()) {
    if (const auto result = probed(upper)) return *result;
  }
  if (alias) return Lookup::NeedsListing;
  // Else the bytewise-first case variant that exists keeps the name.
  if (!index && !Competitors(hostDir, dir, folded, variants)) return Lookup::NeedsListing;
  for (const std::string& variant : variants) {
    if (variant == upper) continue;
    if (const auto result = probed(variant)) return *result;
  }
  return Lookup::Missing;
}

std::string DosNameDirectlyNow(const std::string& hostDir, std::string_view hostName);

// What the lookups above answered in the current stretch of remembered host
// states: the same question is answered again without asking the host (or
// working out the case variants) again.
struct RememberedAnswers {
  std::uint64_t stretch = 0;
  struct Found {
    Lookup lookup;
    DirEntry entry;
    struct stat state;
  };
  std::unordered_map<std::string, Found> found;        // directory '\0' DOS component
  std::unordered_map<std::string, std::string> names;  // directory '\0' host name
};

RememberedAnswers& Answers() {
  static RememberedAnswers answers;
  return answers;
}

// The answers of this stretch; null while host states are not remembered.
RememberedAnswers* CurrentAnswers() {
  const std::uint64_t stretch = StatStretch();
  if (stretch == 0) return nullptr;
  RememberedAnswers& answers = Answers();
  if (answers.stretch != stretch || answers.found.size() + answers.names.size() >= CacheLimit * 4) {
    answers = RememberedAnswers{};
    answers.stretch = stretch;
  }
  return &answers;
}

std::string QuestionKey(const std::string& hostDir, std::string_view name) {
  std::string key = hostDir;
  key += '\0';
  key += name;
  return key;
}

}  // namespace

Lookup FindDirectly(const std::string& hostDir, std::string_view dosComponent, DirEntry& found,
                    struct stat* state) {
  RememberedAnswers* answers = CurrentAnswers();
  if (answers == nullptr) return FindDirectlyNow(hostDir, dosComponent, found, state);
  const std::string key = QuestionKey(hostDir, dosComponent);
  if (const auto it = answers->found.find(key); it != answers->found.end()) {
    found = it->second.entry;
    if (state != nullptr) *state = it->second.state;
    return it->second.lookup;
  }
  struct stat entryState {};
  if (state != nullptr) entryState = *state;
  const Lookup lookup = FindDirectlyNow(hostDir, dosComponent, found, &entryState);
  if (state != nullptr) *state = entryState;
  // Whether a listing is needed depends on the lookups made so far.
  if (lookup != Lookup::NeedsListing) {
    answers->found.emplace(key, RememberedAnswers::Found{lookup, found, entryState});
  }
  return lookup;
}

Lookup FindEntry(const std::string& hostDir, std::string_view dosComponent, DirEntry& found,
                 struct stat* state) {
  const Lookup direct = FindDirectly(hostDir, dosComponent, found, state);
  if (direct != Lookup::NeedsListing) return direct;
  // Case or alias: the listing tells, read once while the folder stays as it is.
  const auto listing = ListDirectory(hostDir);
  if (!listing) return Lookup::NeedsListing;
  const DirEntry* entry = listing->Find(dosComponent);
  if (entry == nullptr) return Lookup::Missing;
  found = *entry;
  return Lookup::Found;
}

std::string DosNameDirectly(const std::string& hostDir, std::string_view hostName) {
  RememberedAnswers* answers = CurrentAnswers();
  if (answers == nullptr) return DosNameDirectlyNow(hostDir, hostName);
  const std::string key = QuestionKey(hostDir, hostName);
  if (const auto it = answers->names.find(key); it != answers->names.end()) return it->second;
  std::string name = DosNameDirectlyNow(hostDir, hostName);
  answers->names.emplace(key, name);
  return name;
}

namespace {

std::string DosNameDirectlyNow(const std::string& hostDir, std::string_view hostName) {
  auto shortName = names::ShortNameOf(hostName);
  if (!shortName) return {};  // an alias
  if (names::Cp437ToHostName(*shortName) == hostName) return *shortName;
  struct stat dir {};
  if (const auto listing = CachedOnly(hostDir, dir)) {
    const DirEntry* entry = listing->FindHost(hostName);
    return entry != nullptr ? entry->dosName : *shortName;
  }
  // It keeps the name unless an all-upper-case or bytewise-earlier variant exists.
  std::vector<std::string> variants;
  if (!Competitors(hostDir, dir, *shortName, variants)) return {};
  // The entry itself is looked at only when a variant before it exists.
  std::optional<struct stat> self;
  for (const std::string& variant : variants) {
    if (variant >= hostName) break;
    struct stat st {};
    switch (ProbeEntry(hostDir, variant, st)) {
      case Probe::None:
        continue;
      case Probe::Denied:
        return {};
      case Probe::Entry:
        break;
    }
    // A file system that ignores case finds the entry itself under the variant.
    if (!self) {
      self.emplace();
      if (ProbeEntry(hostDir, hostName, *self) != Probe::Entry) self->st_ino = 0;
    }
    const bool same = self->st_ino != 0 && st.st_dev == self->st_dev && st.st_ino == self->st_ino;
    if (!same || (!S_ISDIR(st.st_mode) && st.st_nlink > 1)) return {};
  }
  return *shortName;
}

}  // namespace

std::vector<std::string> HostNamesInAnyCase(const std::string& hostDir, std::string_view hostName) {
  struct stat dir {};
  if (StatPath(hostDir, dir) != 0 || !S_ISDIR(dir.st_mode)) return {};
  const auto index = IndexOf(hostDir, dir);
  return index ? index->HostNamesInAnyCase(hostName) : std::vector<std::string>{};
}

std::shared_ptr<const OpenDirectory> OpenForName(const std::string& hostDir,
                                                 std::string_view shortName) {
  DirEntry entry;
  const Lookup lookup = FindDirectly(hostDir, shortName, entry);
  if (lookup == Lookup::NeedsListing || lookup == Lookup::Denied) return OpenForSearch(hostDir);
  // Nothing of that name: nothing to look at in the directory.
  if (lookup == Lookup::Missing) {
    return std::make_shared<const OpenDirectory>(std::make_shared<const DirListing>(), -1);
  }
  const int fd = OpenDirectoryFd(hostDir);
  if (fd < 0) return nullptr;
  auto listing = std::make_shared<DirListing>();
  struct statvfs fs {};
  listing->readOnlyFileSystem = fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
  // The entry a short name finds directly keeps that name.
  if (entry.dosName.empty()) entry.dosName = names::Fold(shortName);
  listing->entries.push_back(std::move(entry));
  return std::make_shared<const OpenDirectory>(std::move(listing), fd);
}

void ForgetDirectory(const std::string& hostDir) {
  KeptOf<DirListing>().erase(hostDir);
  KeptOf<NameIndex>().erase(hostDir);
  // A change of one directory may show in the paths of others.
  ForgetRememberedStats();
}

void ForgetAllDirectories() {
  Answers() = RememberedAnswers{};
  KeptOf<DirListing>().clear();
  KeptOf<NameIndex>().clear();
  LookupsMade().clear();
  ForgetRememberedStats();
}

std::string JoinHostPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace dos::host
