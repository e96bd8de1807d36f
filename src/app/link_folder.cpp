#include "app/link_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string_view>
#include <utility>

#include "doom/dos_files.h"
#include "doom/iwad_game.h"
#include "platform/names/host_directory.h"

namespace dos {

namespace {

std::string_view WadName(const GamePiece& piece, bool doom2) {
  const std::string_view name = DosWadFile(piece.iwad->game);
  if (!name.empty()) return name;
  return doom2 ? Doom2WadFile : DoomWadFile;
}

// Makes `dir/name` a link to `target`, or removes the link for an empty
// target; true when the folder changed. A file that is no link is the
// user's own and stays as it is.
bool PlaceLink(const std::string& dir, const std::string& name, const std::string& target) {
  const std::string path = dir + "/" + name;
  struct stat st {};
  const bool exists = lstat(path.c_str(), &st) == 0;
  if (exists && !S_ISLNK(st.st_mode)) return false;
  if (target.empty()) return exists && unlink(path.c_str()) == 0;
  if (exists) {
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    if (length > 0 && std::string_view(buffer, static_cast<std::size_t>(length)) == target) {
      return false;
    }
  }
  // A link where there was none is made in one step as it is.
  if (!exists && symlink(target.c_str(), path.c_str()) == 0) return true;
  // A new link is put in place in one step: another run may be reading the folder.
  const std::string fresh = dir + "/." + name + "." + std::to_string(getpid());
  unlink(fresh.c_str());
  if (symlink(target.c_str(), fresh.c_str()) != 0 || rename(fresh.c_str(), path.c_str()) != 0) {
    unlink(fresh.c_str());
  }
  return true;
}

}  // namespace

void BuildLinkFolder(const std::string& folder, const GamePieces& pieces,
                     const StartFolder& start) {
  // DOOM's files, and the title picture of the folder Quarvel was started in.
  std::array<std::pair<std::string, std::string>, DoomFolderFiles.size() + 1> links;
  for (std::size_t i = 0; i < DoomFolderFiles.size(); ++i) {
    links[i].first = DoomFolderFiles[i];
  }
  links.back().first = "QUARVEL.PCX";
  auto set = [&links](std::string_view name, const std::string& target) {
    for (auto& [linkName, linkTarget] : links) {
      if (linkName == name) linkTarget = target;
    }
  };
  for (std::size_t i = 0; i < GameCommands.size(); ++i) {
    const GamePiece& piece = pieces[i];
    // A program is there only with its game's IWAD: the install wizard takes
    // the first program it finds, and any game WAD beside it.
    if (piece.program.empty() || !piece.iwad) continue;
    set(GameCommands[i].program, piece.program);
    set(WadName(piece, GameCommands[i].doom2), piece.iwad->path);
  }
  // Started in this folder itself, its picture is whatever it holds.
  if (start.ownFolder) links.back().first.clear();
  if (const auto picture = start.EntryNamed("quarvel.pcx")) {
    set("QUARVEL.PCX", start.path + "/" + *picture);
  }
  bool changed = false;
  for (const auto& [name, target] : links) {
    if (!name.empty()) changed = PlaceLink(folder, name, target) || changed;
  }
  if (changed) host::ForgetDirectory(folder);
}

}  // namespace dos
