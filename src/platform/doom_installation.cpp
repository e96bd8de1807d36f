#include "platform/doom_installation.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/host_config.h"
#include "platform/host_directory.h"
#include "platform/host_games.h"
#include "platform/typed_path.h"
#include "platform/user_folder.h"

namespace dos {

namespace {

using host::FoundIwad;
using host::IwadGame;

// Files that make a folder a DOOM folder of the DOS kind, by their DOS names.
constexpr std::array<std::string_view, 6> DosDoomFiles{"doom.exe",  "doom2.exe", "doom.wad",
                                                       "doom2.wad", "doom1.wad", "quarvel.cfg"};

struct Game {
  const char* key;      // the command's name
  const char* program;  // its DOS program file
  bool doom2;
};
constexpr std::array<Game, 2> Games{{{"doom", "DOOM.EXE", false}, {"doom2", "DOOM2.EXE", true}}};

// What the installation folder holds for one game.
struct Piece {
  std::string program;
  std::optional<FoundIwad> iwad;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string WorkingDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

std::vector<std::string> LowerEntryNames(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* listing = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(listing)) names.push_back(Lower(entry->d_name));
    closedir(listing);
  }
  return names;
}

bool Holds(const std::vector<std::string>& names, std::string_view lowerName) {
  return std::find(names.begin(), names.end(), lowerName) != names.end();
}

bool SameDirectory(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The host program a command runs: its first word, looked up as a shell would.
std::string ProgramOf(const std::vector<std::string>& argv) {
  if (argv.empty()) return {};
  if (argv[0].find('/') != std::string::npos) return argv[0];
  for (const std::string& dir : host::EngineDirectories()) {
    const std::string path = dir + "/" + argv[0];
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

std::optional<FoundIwad> IwadOfCommand(const std::vector<std::string>& argv) {
  for (std::size_t i = 0; i + 1 < argv.size(); ++i) {
    if (Lower(argv[i]) == "-iwad") return FoundIwad{argv[i + 1], host::IwadGameOf(argv[i + 1])};
  }
  return std::nullopt;
}

const char* WadName(const Piece& piece, bool doom2) {
  switch (piece.iwad->game) {
    case IwadGame::DoomShareware:
      return "DOOM1.WAD";
    case IwadGame::Doom:
      return "DOOM.WAD";
    case IwadGame::Doom2:
      return "DOOM2.WAD";
    case IwadGame::None:
      break;
  }
  return doom2 ? "DOOM2.WAD" : "DOOM.WAD";
}

// Makes `dir/name` a link to `target`, or removes the link for an empty
// target. A file that is no link is the user's own and stays as it is.
void PlaceLink(const std::string& dir, const std::string& name, const std::string& target) {
  const std::string path = dir + "/" + name;
  struct stat st {};
  const bool exists = lstat(path.c_str(), &st) == 0;
  if (exists && !S_ISLNK(st.st_mode)) return;
  if (target.empty()) {
    if (exists) unlink(path.c_str());
    return;
  }
  if (exists) {
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    if (length > 0 && std::string_view(buffer, static_cast<std::size_t>(length)) == target) return;
  }
  // A new link is put in place in one step: another run may be reading the folder.
  const std::string fresh = dir + "/." + name + "." + std::to_string(getpid());
  unlink(fresh.c_str());
  if (symlink(target.c_str(), fresh.c_str()) != 0 || rename(fresh.c_str(), path.c_str()) != 0) {
    unlink(fresh.c_str());
  }
}

void BuildFolder(const std::string& folder, const std::array<Piece, 2>& pieces) {
  std::array<std::pair<std::string, std::string>, 5> links{{{"DOOM.EXE", ""},
                                                            {"DOOM2.EXE", ""},
                                                            {"DOOM.WAD", ""},
                                                            {"DOOM1.WAD", ""},
                                                            {"DOOM2.WAD", ""}}};
  auto set = [&links](std::string_view name, const std::string& target) {
    for (auto& [linkName, linkTarget] : links) {
      if (linkName == name) linkTarget = target;
    }
  };
  for (std::size_t i = 0; i < Games.size(); ++i) {
    const Piece& piece = pieces[i];
    // A program is there only with its game's IWAD: the install wizard takes
    // the first program it finds, and any game WAD beside it.
    if (piece.program.empty() || !piece.iwad) continue;
    set(Games[i].program, piece.program);
    set(WadName(piece, Games[i].doom2), piece.iwad->path);
  }
  for (const auto& [name, target] : links) PlaceLink(folder, name, target);
  host::ForgetDirectory(folder);
}

}  // namespace

void PrepareDoomInstallation() {
  const std::string start = WorkingDirectory();
  SetHostStartDirectory(start);
  const std::string folder = UserFolder().empty() ? std::string() : UserFolder() + "/doom";
  const bool inOwnFolder = !folder.empty() && SameDirectory(start, folder);
  const std::vector<std::string> names = LowerEntryNames(start);
  bool doomFolder = false;
  if (!inOwnFolder && access(start.c_str(), W_OK) == 0) {
    for (const std::string_view file : DosDoomFiles) doomFolder = doomFolder || Holds(names, file);
  }
  const bool haveFolder = MountUserFolder(!doomFolder);

  const std::string engine = host::FindEngine(host::EngineDirectories());
  const host::HostIwads iwads = host::FindIwads(start, host::IwadFolders(), inOwnFolder);
  std::array<Piece, 2> pieces;
  for (std::size_t i = 0; i < Games.size(); ++i) {
    const Game& game = Games[i];
    const std::optional<FoundIwad>& found = game.doom2 ? iwads.doom2 : iwads.doom;
    const auto& commands = CurrentHostConfig().commands;
    if (const auto named = commands.find(game.key); named != commands.end()) {
      pieces[i].program = ProgramOf(named->second);
      pieces[i].iwad = IwadOfCommand(named->second);
      if (!pieces[i].iwad) pieces[i].iwad = found;
    } else if (!engine.empty() && found && !(doomFolder && Holds(names, Lower(game.program)))) {
      SetDefaultCommand(game.key, {engine, "-iwad", found->path});
      pieces[i] = {engine, found};
    }
  }
  if (!haveFolder || doomFolder) return;
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return;
  BuildFolder(folder, pieces);
  const std::string dosFolder = DosPathOf(folder);
  // Should the folder be gone again, the program runs where it was started.
  if (dosFolder.empty() || ChangeDrive(dosFolder[0]) != 0 || ChangeDir(dosFolder) != 0) {
    if (chdir(start.c_str()) != 0) return;
  }
}

}  // namespace dos
