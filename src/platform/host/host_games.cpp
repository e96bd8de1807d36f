/*
 * Finds engines and IWADs by looking through host folders, and tells which engine a command runs.
 * FindEngine tries the names of EngineSearchNames in the directories its caller gives, and
 * FindIwads merges what IwadsIn reports for each folder. IwadsIn picks files by name but lets
 * IwadGameOf judge their content. No results are stored here between calls, and where several
 * candidates fit, the order of names and folders decides.
 */
#include "platform/host/host_games.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "doom/ascii_case.h"
#include "platform/names/host_directory.h"
#include "platform/posix/host_path.h"
#include "platform/posix/remembered_stat.h"
#include "platform/posix/xdg_dirs.h"

namespace dos::host {

namespace {

bool IsExecutableFile(const std::string& path) {
  // The regular-file test is needed because access() with X_OK also succeeds on directories that
  // may be searched.
  struct stat st {};
  return StatPath(path, st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Empty pieces of the list are dropped: "/a::/b" adds "/a" and "/b" only.
void AddFolders(std::vector<std::string>& out, std::string_view list) {
  while (!list.empty()) {
    const auto colon = list.find(':');
    if (colon != 0) out.emplace_back(list.substr(0, colon));
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
}

// Where a link leads, one step: a link to a link stays the file the user named.
std::string LinkTarget(const std::string& dir, const std::string& path) {
  char buffer[PATH_MAX];
  // readlink fails on a file that is no link, and the path itself is then the answer. It writes no
  // closing null, so the string below is built from the length.
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  if (length <= 0) return path;
  const std::string target(buffer, static_cast<std::size_t>(length));
  // A relative target counts from the link's own folder: "../b/x.wad" in "/a" becomes
  // "/a/../b/x.wad".
  return target.front() == '/' ? target : dir + "/" + target;
}

}  // namespace

std::string EngineSwitchValue(const std::vector<std::string>& command, std::string_view name) {
  // An empty name would otherwise match an empty word of the command.
  if (name.empty()) return {};
  // Word 0 is the program, and a switch that comes last has no value. In {"x", "-iwad",
  // "doom2.wad"} i = 1 matches "-iwad" and word 2 is returned.
  for (std::size_t i = 1; i + 1 < command.size(); ++i) {
    if (SameLetters(command[i], name)) return command[i + 1];
  }
  return {};
}

std::string IwadOfCommand(const std::vector<std::string>& command) {
  return EngineSwitchValue(command, EngineOfCommand(command).IwadSwitch);
}

std::vector<std::string_view> EngineSearchNames() {
  std::vector<std::string_view> names;
  for (const EngineProfile& engine : EngineProfiles()) names.push_back(engine.Program);
  names.push_back(AlternativesEngine);
  return names;
}

std::string FindEngine(const std::vector<std::string>& dirs) {
  // Names form the outer loop, so an earlier name in the last directory wins over a later name in
  // the first.
  for (const std::string_view name : EngineSearchNames()) {
    for (const std::string& dir : dirs) {
      const std::string path = dir + "/" + std::string(name);
      if (IsExecutableFile(path)) return path;
    }
  }
  return {};
}

const EngineProfile& EngineOfCommand(const std::vector<std::string>& command) {
  if (command.empty()) return UnknownEngine;
  // UnknownEngine is told apart by its address, not its content. A program whose own name is known
  // is settled here, without following links.
  if (const EngineProfile& named = EngineProfileOf(HostBaseName(command[0]));
      &named != &UnknownEngine) {
    return named;
  }
  const std::string path = HostProgramPath(command[0]);
  char resolved[PATH_MAX];
  // realpath follows the whole chain of links, so the name of the final file decides.
  if (path.empty() || realpath(path.c_str(), resolved) == nullptr) return UnknownEngine;
  return EngineProfileOf(HostBaseName(resolved));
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
  // DOOMWADDIR is taken whole as one folder, while DOOMWADPATH is split at its colons.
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
  for (const std::string_view wanted : IwadFileNames) {
    // By the folder's name index: the start folder may hold 100,000 entries.
    for (const std::string& entry : HostNamesInAnyCase(hostDir, wanted)) {
      std::string path = hostDir + (hostDir.ends_with('/') ? "" : "/") + entry;
      const IwadGame game = IwadGameOf(path);
      // A file with the right name but no IWAD content gives way to the next spelling of that
      // name; the first that passes ends the search for it.
      if (game == IwadGame::None) continue;
      found.push_back({followLinks ? LinkTarget(hostDir, path) : path, game});
      break;
    }
  }
  return found;
}

std::optional<FoundIwad> GameIwadIn(const std::string& hostDir, bool doom2) {
  for (FoundIwad& iwad : IwadsIn(hostDir, true)) {
    // Anything that is not DOOM II counts as DOOM here; IwadsIn has already dropped the files that
    // are None.
    if ((iwad.game == IwadGame::Doom2) == doom2) return std::move(iwad);
  }
  return std::nullopt;
}

HostIwads FindIwads(const std::string& startDir, const std::vector<std::string>& folders,
                    bool followLinksInStartDir) {
  HostIwads iwads;
  auto take = [&iwads](const std::vector<FoundIwad>& found) {
    for (const FoundIwad& iwad : found) {
      auto& slot = iwad.game == IwadGame::Doom2 ? iwads.doom2 : iwads.doom;
      // A filled slot is kept, which gives earlier folders and names precedence.
      if (!slot) slot = iwad;
    }
  };
  // One IWAD here is enough to end the search: with only DOOM in the start folder, doom2 stays
  // empty even if `folders` hold it.
  if (const auto here = IwadsIn(startDir, followLinksInStartDir); !here.empty()) {
    take(here);
    return iwads;
  }
  for (const std::string& folder : folders) take(IwadsIn(folder));
  return iwads;
}

}  // namespace dos::host
