#include "app/start_folder.h"

#include <unistd.h>

#include <vector>

#include "doom/ascii_case.h"
#include "doom/dos_files.h"
#include "platform/names/host_directory.h"
#include "platform/posix/host_path.h"

namespace dos {

namespace {

// This program's own file, which makes a DOOM folder as DOOM's files do.
constexpr std::string_view ConfigFile = "QUARVEL.CFG";

}  // namespace

std::optional<std::string> StartFolder::EntryNamed(std::string_view lowerName) const {
  // A big folder is not read for these few names.
  std::vector<std::string> named = host::HostNamesInAnyCase(path, lowerName);
  if (named.empty()) return std::nullopt;
  return std::move(named.front());
}

bool StartFolder::Holds(std::string_view lowerName) const {
  return EntryNamed(lowerName).has_value();
}

StartFolder ReadStartFolder(const std::string& path, const std::string& ownFolder) {
  StartFolder start;
  start.path = path;
  start.ownFolder = !ownFolder.empty() && SameHostFile(path, ownFolder);
  if (!start.ownFolder && access(path.c_str(), W_OK) == 0) {
    for (const std::string_view file : DoomFolderFiles) {
      start.doomFolder = start.doomFolder || start.Holds(AsciiLower(file));
    }
    start.doomFolder = start.doomFolder || start.Holds(AsciiLower(ConfigFile));
  }
  return start;
}

}  // namespace dos
