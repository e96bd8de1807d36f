#pragma once
// DOOM or DOOM II: what the program knows of the game it launches, in one
// place. The installed game is chosen once, by Settings.IsDoom2, which the
// install wizard sets from the program or game WAD it finds; every other
// part asks the profile instead of testing IsDoom2.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doom/dos_files.h"

enum class GameMission : std::uint8_t { Doom, Doom2 };

struct GameProfile {
  GameMission Mission;
  std::string_view ProgramFile;  // DOS file name of the game program
  std::string_view Command;      // the game's command in DOOMTMP.BAT
  // DOOM names its levels ExMy: -warp takes episode and map, -episode picks
  // an episode, and a PWAD's level names tell where to warp. DOOM II numbers
  // its maps MAP01..MAP32, offered in three ranges.
  bool HasEpisodes;
  std::string_view EpisodeQuestion;
  std::array<std::string_view, 3> EpisodeItems;  // episode (or map range) items 1..3
};

inline constexpr GameProfile DoomProfile{
    GameMission::Doom,
    DoomProgram.File,
    DoomProgram.Command,
    true,
    "Which Episode do you want to play?",
    {"Episode 1 - Knee Deep in the Dead", "Episode 2 - The Shores of Hell", "Episode 3 - Inferno"},
};

inline constexpr GameProfile Doom2Profile{
    GameMission::Doom2,
    Doom2Program.File,
    Doom2Program.Command,
    false,
    "Where is the map you want to play?",
    {"A Map between 1 and 10", "A Map between 11 and 20", "A Map between 21 and 32"},
};

const GameProfile& ProfileOf(GameMission mission);

// A game WAD of an installation: the WAD browser leaves these out. DOOM1.WAD
// is the shareware episode alone.
struct GameWad {
  std::string_view Name;  // DOS name
  GameMission Mission;
  bool FullEpisodes;
};
// In the order the install wizard looks for them.
inline constexpr std::array<GameWad, 3> GameWads{{
    {DoomWadFile, GameMission::Doom, true},
    {Doom2WadFile, GameMission::Doom2, true},
    {SharewareWadFile, GameMission::Doom, false},
}};
bool IsGameWad(std::string_view dosName);

// The maps one episode item offers: 1..9 of the episode in DOOM; in DOOM II
// maps 1-10, 11-20 or 21-32.
struct MapRange {
  int First;
  int Count;
};
MapRange MapsOfEpisode(const GameProfile& game, int episode);

// DOOM II's map number of the `map`-th map of range `episode`.
int MapNumber(int episode, int map);

// How the launch batch names the level: "Episode 1, Map 3" or "Map 13".
std::string LevelName(const GameProfile& game, int episode, int map);

// The map question's item for a DOOM II map number ("Map 30 - The Final Level").
std::string MapItemText(int map);
