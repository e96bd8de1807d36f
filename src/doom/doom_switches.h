#pragma once
// DOOM's switches read back from a command line: DOOM's own and those of its
// network drivers, SERSETUP and IPXSETUP. The launch output writes the
// command line; what must know what a written command line asks for (the
// network games, DOSBox) reads it here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doom/game_profile.h"

enum class DoomSwitch : std::uint8_t {
  None,  // a word that is no switch read here
  File,
  Warp,
  Episode,
  Skill,
  LoadGame,
  Deathmatch,
  AltDeath,
  Respawn,
  NoMonsters,
  Fast,
  Turbo,
  Timer,
  DevParm,
  Com,     // SERSETUP's -com1 .. -com4 (any -comX: the driver checks X)
  Answer,  // SERSETUP
  Dial,    // SERSETUP
  Port,    // IPXSETUP
  Nodes,   // IPXSETUP
};

// A switch and the words it takes, or one word that is no switch.
struct SwitchWords {
  DoomSwitch Switch = DoomSwitch::None;
  std::size_t At = 0;      // the switch's word
  std::size_t Values = 0;  // how many of the words after it are its values
};

// The switch a word is, in any letter case; None for any other word.
DoomSwitch SwitchNamed(std::string_view word);

// The words in order, in any letter case. A switch takes the words after it
// as DOOM and its drivers do, whatever they hold, as far as the line has
// them; -file takes the words up to the next one starting with "-", -warp
// one number (DOOM II's map) or two (DOOM's episode and map).
std::vector<SwitchWords> ReadDoomSwitches(std::span<const std::string> words);

// The game a command line is for: DOOM's always names its episode (-episode
// E, -warp E M), DOOM II's a map alone (-warp 15) or nothing for its first
// map. A saved game (-loadgame) is loaded whatever else the line says, and
// the line does not tell its game: nothing is known then.
std::optional<GameMission> MissionOfSwitches(std::span<const std::string> words);
