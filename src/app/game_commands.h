#pragma once
// The host commands `doom` and `doom2`: which engine plays each game, and
// with which IWAD.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/start_folder.h"
#include "doom/dos_files.h"
#include "platform/host/host_games.h"

namespace dos {

struct GameCommand {
  std::string_view key;      // the command's name
  std::string_view program;  // its DOS program file
  bool doom2;
};
inline constexpr std::array<GameCommand, 2> GameCommands{
    {{DoomProgram.Command, DoomProgram.File, false},
     {Doom2Program.Command, Doom2Program.File, true}}};

// What plays one game: the host program and its IWAD, either may be missing.
struct GamePiece {
  std::string program;
  std::optional<host::FoundIwad> iwad;
};
using GamePieces = std::array<GamePiece, GameCommands.size()>;

// Gives each game without a command of host.ini the discovered `engine`
// with that game's IWAD (game_command.h), unless the start folder is a DOOM
// folder holding the game's own program; a game of host.ini's gets the IWAD
// alone. Returns what plays each game, host.ini's commands included.
GamePieces RegisterGameCommands(const StartFolder& start, const std::string& engine,
                                const host::HostIwads& iwads);

}  // namespace dos
