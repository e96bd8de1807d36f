#pragma once
// Listings of host directories with the DOS name of every entry, cached per
// directory and read again when the directory changes.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dos::host {

struct DirEntry {
  std::string hostName;
  std::string dosName;  // 8.3 name or alias, upper case, CP437
  bool isDirectory = false;
};

struct DirListing {
  std::vector<DirEntry> entries;  // regular files and directories, by host name
  std::unordered_map<std::string, std::size_t> byDosName;
  std::unordered_map<std::string, std::size_t> byHostName;
  bool readOnlyFileSystem = false;

  // The entry a DOS name component names: by DOS name or alias without regard
  // to case, else by its exact host name; null when there is none.
  [[nodiscard]] const DirEntry* Find(std::string_view dosComponent) const;
  [[nodiscard]] const DirEntry* FindHost(std::string_view hostName) const;
};

// The listing of a host directory; null (errno set) when it cannot be read.
[[nodiscard]] std::shared_ptr<const DirListing> ListDirectory(const std::string& hostDir);
// Drops the cached listing after this program changed the directory.
void ForgetDirectory(const std::string& hostDir);
void ForgetAllDirectories();

// "/a" + "b" = "/a/b"; "/" + "b" = "/b".
std::string JoinHostPath(std::string_view dir, std::string_view name);

}  // namespace dos::host
