#pragma once
// The saved games of DOOM's folder when host engines play it: each engine
// keeps them in a folder of its own (doom/engine_saves.h), so the slot a
// saved game names is looked up there, for the game that will load it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::host {

// What one game's engine keeps in a slot.
struct EngineSave {
  bool known = false;  // the engine's family, and so its save folder, is known
  std::string path;    // host path of the slot's file; empty when it holds none of this game
};

// `command` is the host command of `game` ("doom" or "doom2"), run in the
// host folder `runFolder`, which its relative paths are taken from. Its IWAD
// is the one -iwad names, else the folder's own WAD of that game.
EngineSave EngineSaveOf(const std::vector<std::string>& command, std::string_view game,
                        const std::string& runFolder, int slot);

// The games a saved game of DOOM's folder `dosFolder` may be of: the one
// whose program (DOOM.EXE, DOOM2.EXE) or else whose WADs alone the folder
// holds, or both, DOOM first.
std::vector<std::string> FolderGames(std::string_view dosFolder);

struct FolderSave {
  std::string game;  // the host command that loads it
  std::string path;  // host path; empty when no game keeps a save in the slot
};

// The saved game `-loadgame slot` starts in `dosFolder`: of the folder's
// games whose engines are known, the one with the newest file in that slot,
// as the one DOOMSAVn.DSG of a DOS folder is the last game saved there.
// Without a save, the folder's first game. None when no game of the folder
// has an engine whose saves are known.
std::optional<FolderSave> FolderSavedGame(std::string_view dosFolder, int slot);

}  // namespace dos::host
