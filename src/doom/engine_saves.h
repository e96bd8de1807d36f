#pragma once
// Where the DOOM engines of the host keep their saved games. DOS DOOM keeps
// DOOMSAVn.DSG in its own folder; these engines keep them in folders of
// their own, under names of their own. Every file begins, as DOS DOOM's
// does, with the player's description: 24 bytes padded with zeros.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The folder an engine's saves of one IWAD are in.
enum class SaveFolderRule : std::uint8_t {
  // <data home>/<folder>/savegames/<the game's save name>/: one folder per
  // game, named by what the IWAD is, not by its file name.
  DataHomePerGame,
  // <data home>/<folder>/: one folder for every IWAD; each file names its IWAD.
  DataHomeShared,
  // <home>/<folder>/<the IWAD's file name, lower case, without extension>/
  HomePerIwadFile,
};

// One family's saves (doom/engine_profile.h holds them with the rest of
// what is known of the engine).
struct EngineSaves {
  SaveFolderRule Rule = SaveFolderRule::DataHomePerGame;
  std::string_view Folder{};
  std::string_view FileStem{};      // slot n is <FileStem>n.dsg; empty when the saves are not known
  std::string_view FolderSwitch{};  // names the folder instead; empty when the engine has none
};

// The saves of a program's family, by its base name; null for an engine
// whose saves are not known.
const EngineSaves* EngineSavesOf(std::string_view program);

// "doomsav3.dsg"
std::string SaveFileName(const EngineSaves& engine, int slot);

// What an IWAD is, as Chocolate Doom tells it: by its file name when that is
// an IWAD's own, else by its first level; Freedoom by a lump of that name.
struct IwadIdentity {
  std::string_view FileName;  // base name, any case
  bool Doom2Levels = false;   // MAP01 rather than E1M1
  bool FreedoomLump = false;  // FREEDOOM
  bool FreedmLump = false;    // FREEDM
};

// The name of the IWAD's folder under "savegames": that of the game's own
// IWAD, so DOOM.WAD and DOOM1.WAD share one ("doom.wad", "freedoom2.wad").
std::string SaveNameOfIwad(const IwadIdentity& iwad);

// The folder under HomePerIwadFile: "Plutonia.WAD" gives "plutonia".
std::string IwadFileFolder(std::string_view iwadFileName);

// A shared folder's file names the WADs it was saved with, the IWAD first:
// the IWAD's path as the engine was given it, or empty when `head` (the
// file's first bytes) holds no such list.
std::string SavedIwadPath(const EngineSaves& engine, std::span<const std::uint8_t> head);
// How many bytes of a file SavedIwadPath reads at most.
inline constexpr std::size_t SaveHeadSize = 1024;
