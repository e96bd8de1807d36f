#pragma once
// Listings of host directories with the DOS name of every entry, cached per
// directory and read again when the directory changes.

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dos::host {

struct DirEntry {
  std::string hostName;
  std::string dosName;  // 8.3 name or alias, upper case, CP437
  bool isDirectory = false;
};

struct DirListing {
  std::vector<DirEntry> entries;  // regular files and directories, bytewise by host name
  bool readOnlyFileSystem = false;

  // The entry a DOS name component names: by DOS name or alias without regard
  // to case, else by its exact host name; null when there is none.
  [[nodiscard]] const DirEntry* Find(std::string_view dosComponent) const;
  [[nodiscard]] const DirEntry* FindHost(std::string_view hostName) const;

 private:
  // Made on the first Find: a search needs none. Views of the entries' names.
  mutable std::unordered_map<std::string_view, std::size_t> byDosName_;
  mutable bool indexed_ = false;
};

// The listing of a host directory; null (errno set) when it cannot be read.
[[nodiscard]] std::shared_ptr<const DirListing> ListDirectory(const std::string& hostDir);

// A directory held open for one search: its entries are looked at relative
// to it, so the host does not walk the path again for each of them. A
// search that can find nothing holds no directory (fd -1).
class OpenDirectory {
 public:
  OpenDirectory(std::shared_ptr<const DirListing> listing, int fd)
      : listing_(std::move(listing)), fd_(fd) {}
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  ~OpenDirectory();
  [[nodiscard]] const DirListing& Listing() const { return *listing_; }
  [[nodiscard]] int Fd() const { return fd_; }

 private:
  std::shared_ptr<const DirListing> listing_;
  int fd_;
};

// Opens a host directory and lists it (or takes its cached listing); null
// (errno set) when it cannot be read.
[[nodiscard]] std::shared_ptr<const OpenDirectory> OpenForSearch(const std::string& hostDir);
// A search for one 8.3 name without wildcards: the directory opened with a
// listing of just the entry that name names, found without reading the
// directory where that can be; null (errno set) when it cannot be opened.
[[nodiscard]] std::shared_ptr<const OpenDirectory> OpenForName(const std::string& hostDir,
                                                               std::string_view shortName);
// Host lookups that settle a name without listing its directory, where they
// can: a name that cannot be a DOS name is a host name; an all-upper-case
// 8.3 name keeps its name; other 8.3 names are settled by looking up their
// case variants, when there are few of them for the size of the directory.
// A trusted cached listing is used where one exists.
enum class Lookup { Found, Missing, Denied, NeedsListing };
// The entry that the DOS name component names (its hostName and isDirectory).
// `state`, when given, is the directory's state as the lookup of it one step
// up found it (unless its st_mode is 0), and gets the state of the entry
// found (st_mode 0 when this lookup did not look at it), so that a path is
// looked at once per step.
[[nodiscard]] Lookup FindDirectly(const std::string& hostDir, std::string_view dosComponent,
                                  DirEntry& found, struct stat* state = nullptr);
// The same, read from the directory's listing where a lookup cannot tell;
// NeedsListing (errno set) when that listing cannot be read.
[[nodiscard]] Lookup FindEntry(const std::string& hostDir, std::string_view dosComponent,
                               DirEntry& found, struct stat* state = nullptr);
// The DOS name of the host entry `hostName`; empty when only a listing can tell.
[[nodiscard]] std::string DosNameDirectly(const std::string& hostDir, std::string_view hostName);

// The names of `hostDir`'s entries (of any kind) that are `hostName` without
// regard to ASCII case, bytewise ascending: from the directory's name index,
// kept from earlier in this run or from an earlier run while the directory
// has not changed, so that a big directory is not read for a few names.
[[nodiscard]] std::vector<std::string> HostNamesInAnyCase(const std::string& hostDir,
                                                          std::string_view hostName);

// Drops the cached listing after this program changed the directory.
void ForgetDirectory(const std::string& hostDir);
void ForgetAllDirectories();

// "/a" + "b" = "/a/b"; "/" + "b" = "/b".
std::string JoinHostPath(std::string_view dir, std::string_view name);

// Applies a '/'-separated path to `parts` lexically, as DOS takes paths:
// empty parts and "." are skipped, ".." drops the last part; each other part
// is added as make(part).
template <typename Part, typename Make>
void AddHostPathParts(std::vector<Part>& parts, std::string_view path, const Make& make) {
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(make(part));
  }
}

}  // namespace dos::host
