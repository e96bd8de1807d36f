#pragma once
// The games installed on the host, found without any configuration: an
// engine (a source port) and the IWADs where Linux keeps them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/iwad_game.h"

namespace dos::host {

// Engines in the order they are preferred: the Chocolate Doom family first,
// as it takes DOS DOOM's command line as it is; "doom" is Debian's name for
// the engine its alternatives system picked.
inline constexpr std::array<std::string_view, 10> EngineNames{
    "chocolate-doom", "crispy-doom", "prboom-plus", "dsda-doom", "woof",
    "nugget-doom",    "eternity",    "odamex",      "gzdoom",    "doom"};

// The first of EngineNames found as an executable in one of `dirs`; empty
// when there is none.
std::string FindEngine(const std::vector<std::string>& dirs);
// Where engines are looked for: the directories of PATH, then /usr/games.
std::vector<std::string> EngineDirectories();

// IWAD file names (matched without regard to case) in the order they are
// preferred within one folder.
inline constexpr std::array<std::string_view, 7> IwadNames{
    "doom.wad", "doom2.wad",     "doom1.wad",    "plutonia.wad",
    "tnt.wad",  "freedoom1.wad", "freedoom2.wad"};

// Where IWADs are looked for, in order: $DOOMWADDIR, the folders of
// $DOOMWADPATH, $XDG_DATA_HOME/games/doom (~/.local/share/games/doom),
// /usr/local/share/games/doom, /usr/share/games/doom, /usr/share/doom.
std::vector<std::string> IwadFolders();

struct FoundIwad {
  std::string path;  // host path
  IwadGame game = IwadGame::None;
};

// The IWADs of one folder, in the order of IwadNames; with `followLinks` a
// link is given as the file it leads to.
std::vector<FoundIwad> IwadsIn(const std::string& hostDir, bool followLinks = false);

struct HostIwads {
  std::optional<FoundIwad> doom;   // DOOM, the full game or the shareware episode
  std::optional<FoundIwad> doom2;  // DOOM II
};

// The first IWAD of each game: from `startDir` alone when it holds any (a
// folder with an IWAD under its own name is a DOOM folder for that game),
// otherwise from `folders`, the first folder first.
HostIwads FindIwads(const std::string& startDir, const std::vector<std::string>& folders,
                    bool followLinksInStartDir = false);

}  // namespace dos::host
