#pragma once
// The games installed on the host, found without any configuration: an
// engine (a source port) and the IWADs where Linux keeps them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doom/engine_profile.h"
#include "platform/host/iwad_file.h"

namespace dos::host {

// The first engine found as an executable in one of `dirs`, in the order of
// EngineProfiles and then Debian's AlternativesEngine; empty when there is
// none.
std::string FindEngine(const std::vector<std::string>& dirs);
// The word after the engine switch `name` (any case) in a host command;
// empty when the command has none. The IWAD a command names is the value of
// its engine's IwadSwitch.
std::string EngineSwitchValue(const std::vector<std::string>& command, std::string_view name);
std::string IwadOfCommand(const std::vector<std::string>& command);

// The program names FindEngine looks for, in its order.
std::vector<std::string_view> EngineSearchNames();

// The profile of the engine a host command runs, known by its program's
// name, or by the name of the file a link leads to (Debian's /usr/games/doom
// is a link to the engine chosen for it).
const EngineProfile& EngineOfCommand(const std::vector<std::string>& command);
// Where engines are looked for: the directories of PATH, then /usr/games.
std::vector<std::string> EngineDirectories();

// Where IWADs are looked for, in order: $DOOMWADDIR, the folders of
// $DOOMWADPATH, $XDG_DATA_HOME/games/doom (~/.local/share/games/doom),
// /usr/local/share/games/doom, /usr/share/games/doom, /usr/share/doom.
std::vector<std::string> IwadFolders();

struct FoundIwad {
  std::string path;  // host path
  IwadGame game = IwadGame::None;
};

// The IWADs of one folder, in the order of IwadFileNames; with `followLinks` a
// link is given as the file it leads to.
std::vector<FoundIwad> IwadsIn(const std::string& hostDir, bool followLinks = false);

// The first IWAD of one game in a folder (DOOM, the full game or the
// shareware episode; or DOOM II), a link given as the file it leads to.
std::optional<FoundIwad> GameIwadIn(const std::string& hostDir, bool doom2);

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
