/*
 * Finds an installed engine and the IWADs by walking lists of folders built from environment
 * variables and fixed paths. FindEngine and FindIwads take their folders as arguments, in the form
 * EngineDirectories and IwadFolders return. An IWAD has to pass twice: its name must be a known
 * one, and IwadGameOf must recognise its contents. Order is preference throughout, as the first
 * match is kept, and a folder that cannot be opened adds nothing.
 */
#include "platform/host_games.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/exec.h"
#include "platform/xdg_dirs.h"

namespace dos::host {

namespace {

// Changes ASCII letters alone, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The check for a regular file is needed because a directory can pass X_OK too. stat() follows
// links, so a link to a program counts.
bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Empty parts are skipped: "a::b" adds "a" and "b".
void AddFolders(std::vector<std::string>& out, std::string_view list) {
  while (!list.empty()) {
    const auto colon = list.find(':');
    if (colon != 0) out.emplace_back(list.substr(0, colon));
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
}

// The names of a folder's entries, in byte order.
std::vector<std::string> EntryNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) names.emplace_back(entry->d_name);
  closedir(listing);
  // readdir() promises no order; sorting makes the choice between "DOOM.WAD" and "doom.wad" the
  // same on every run, upper case first.
  std::sort(names.begin(), names.end());
  return names;
}

// Where a link leads, one step: a link to a link stays the file the user named.
std::string LinkTarget(const std::string& dir, const std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  // readlink() fails on a file that is no link, which is then given as it is.
  if (length <= 0) return path;
  const std::string target(buffer, static_cast<std::size_t>(length));
  // A relative target counts from the link's own folder, so it is joined to that.
  return target.front() == '/' ? target : dir + "/" + target;
}

}  // namespace

std::string FindEngine(const std::vector<std::string>& dirs) {
  for (const std::string_view name : EngineNames) {
    // Names are the outer loop: a preferred engine in the last folder beats a lesser one in the
    // first.
    for (const std::string& dir : dirs) {
      const std::string path = dir + "/" + std::string(name);
      if (IsExecutableFile(path)) return path;
    }
  }
  return {};
}

std::vector<std::string> EngineDirectories() {
  std::vector<std::string> dirs = dos::HostPathDirectories();
  if (std::find(dirs.begin(), dirs.end(), "/usr/games") == dirs.end()) {
    dirs.emplace_back("/usr/games");
  }
  return dirs;
}

std::vector<std::string> IwadFolders() {
  std::vector<std::string> folders;
  if (const char* dir = std::getenv("DOOMWADDIR"); dir != nullptr && dir[0] != '\0') {
    folders.emplace_back(dir);
  }
  if (const char* path = std::getenv("DOOMWADPATH"); path != nullptr) AddFolders(folders, path);
  if (const std::string data = XdgDataHome(); !data.empty())
    folders.push_back(data + "/games/doom");
  for (const char* dir :
       {"/usr/local/share/games/doom", "/usr/share/games/doom", "/usr/share/doom"}) {
    folders.emplace_back(dir);
  }
  return folders;
}

std::vector<FoundIwad> IwadsIn(const std::string& hostDir, bool followLinks) {
  std::vector<FoundIwad> found;
  const std::vector<std::string> entries = EntryNames(hostDir);
  for (const std::string_view wanted : IwadNames) {
    for (const std::string& entry : entries) {
      if (Lower(entry) != wanted) continue;
      std::string path = hostDir + (hostDir.ends_with('/') ? "" : "/") + entry;
      const IwadGame game = IwadGameOf(path);
      // A file with the right name but other contents does not end the search, so another spelling
      // of the name still gets its chance.
      if (game == IwadGame::None) continue;
      found.push_back({followLinks ? LinkTarget(hostDir, path) : path, game});
      break;
    }
  }
  return found;
}

HostIwads FindIwads(const std::string& startDir, const std::vector<std::string>& folders,
                    bool followLinksInStartDir) {
  HostIwads iwads;
  auto take = [&iwads](const std::vector<FoundIwad>& found) {
    for (const FoundIwad& iwad : found) {
      // The shareware episode shares the slot of the full game, so shareware in an earlier folder
      // wins over the full game in a later one.
      auto& slot = iwad.game == IwadGame::Doom2 ? iwads.doom2 : iwads.doom;
      if (!slot) slot = iwad;
    }
  };
  if (const auto here = IwadsIn(startDir, followLinksInStartDir); !here.empty()) {
    take(here);
    return iwads;
  }
  for (const std::string& folder : folders) take(IwadsIn(folder));
  return iwads;
}

}  // namespace dos::host
