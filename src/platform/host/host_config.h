#pragma once
// The host's counterpart of a DOS machine's set-up: extra drive letters,
// host commands standing in for DOS program names, the DOSBox command, how
// network games meet, and whether engines need a display.
// Read from $XDG_CONFIG_HOME/quarvel/host.ini (default ~/.config/quarvel).
//
//   [drives]
//   D = /home/me/games
//   [commands]
//   doom = chocolate-doom
//   doom2 = chocolate-doom -iwad doom2.wad
//   [dosbox]
//   command = dosbox
//   [network]
//   port = 2342
//   join = 192.168.1.20
//   role = auto
//   arguments = -extratics 1
//   [display]
//   engines = always

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Who hosts a network game: host.ini's setting, and what a driver's
// command line makes of it (answering a call hosts, dialling joins).
enum class NetgameRole {
  Auto,  // join a game of this port found on the LAN, else host it
  Host,
  Join,  // an address given, or a game found on the LAN; never host
};

// How network games meet on the host (all optional).
struct NetworkConfig {
  int port = 2342;   // UDP port of IPX port 0 and serial games
  std::string join;  // host[:port] joined instead of searching the LAN
  NetgameRole role = NetgameRole::Auto;
  std::vector<std::string> arguments;  // added to the engine's command
};

// A game's command that discovery gave (`doom`, `doom2`): an engine found on
// the host, and the game's IWAD as it was found at the start (empty when
// none was). It runs as game_command.h says; where host.ini names the game's
// command, that runs instead, and the IWAD is the one it may be told.
struct FoundGameCommand {
  std::string engine;  // host path; empty when none was found
  bool doom2 = false;
  std::string iwad;  // host path
};

struct HostConfig {
  std::map<char, std::string> drives;                        // letter -> host directory
  std::map<std::string, std::vector<std::string>> commands;  // host.ini: CommandKey -> argv
  std::map<std::string, FoundGameCommand> found;             // discovery's, of each game
  // The folder `found` was learnt for, and the stretch of remembered host
  // states it was learnt in (0 for none).
  std::string foundFor;
  std::uint64_t foundInStretch = 0;
  std::vector<std::string> dosbox{"dosbox"};  // argv of the DOSBox command
  NetworkConfig network;
  // [display] engines = always: engines start where no display is seen.
  bool enginesWithoutDisplay = false;
};

// The key of a DOS program name in `commands`: its ASCII letters in lower case.
std::string CommandKey(std::string_view name);

struct HostConfigError {
  std::string message;  // names the file and the line
};

// Parses the text of a host.ini; `fileName` is used in error messages.
// Returns the error of the first malformed line, if any.
[[nodiscard]] std::optional<HostConfigError> ParseHostConfig(std::string_view text,
                                                             std::string_view fileName,
                                                             HostConfig& config);

// The file's path after XDG rules; empty when no home is known.
std::string HostConfigPath();

// The configuration in force (host.ini's, put in force by the host start).
const HostConfig& CurrentHostConfig();
void SetHostConfig(HostConfig config);
// Gives a game's command key what discovery found for it.
void SetFoundGameCommand(const std::string& key, FoundGameCommand command);
// Notes that `found` is what discovery finds for `folder` now; true when
// it still is: it was found for that folder in this stretch of remembered
// host states, so looking again would find the same.
void NoteGamesFoundFor(const std::string& folder);
bool GamesFoundFor(const std::string& folder);
void ResetHostConfig();

}  // namespace dos
