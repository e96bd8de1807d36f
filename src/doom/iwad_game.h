#pragma once
// Which game an IWAD holds, told by the level names of its directory: E1M1
// is DOOM (with E2M1 the full game, without it the shareware episode), MAP01
// is DOOM II. The file name says nothing: Freedoom, Plutonia and TNT are
// DOOM II IWADs under names of their own.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "doom/wad_directory.h"

enum class IwadGame : std::uint8_t { None, Doom, DoomShareware, Doom2 };

// The file names engines give IWADs (matched without regard to case), in the
// order they are preferred within one folder.
inline constexpr std::array<std::string_view, 7> IwadFileNames{
    "doom.wad", "doom2.wad",     "doom1.wad",    "plutonia.wad",
    "tnt.wad",  "freedoom1.wad", "freedoom2.wad"};

// The game, and the lumps by which engines tell Freedoom's IWADs.
struct IwadLumps {
  IwadGame game = IwadGame::None;
  bool freedoom = false;  // FREEDOOM
  bool freedm = false;    // FREEDM
};

// The levels and lumps an IWAD's directory names, seen entry by entry.
class IwadLevels {
 public:
  void See(std::span<const std::uint8_t, WadEntrySize> entry);
  [[nodiscard]] IwadGame Game() const;
  [[nodiscard]] IwadLumps Lumps() const;

 private:
  bool e1m1_ = false;
  bool e2m1_ = false;
  bool map01_ = false;
  bool freedoom_ = false;
  bool freedm_ = false;
};

// The game of a whole WAD file's bytes; None for a PWAD, or a WAD that names
// no level.
IwadGame IdentifyIwad(std::span<const std::uint8_t> wad);

// The DOS name DOS DOOM gives the game WAD of this game (DOOM1.WAD for the
// shareware episode); empty for None.
std::string_view DosWadFile(IwadGame game);
