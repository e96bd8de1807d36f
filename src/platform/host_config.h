#pragma once
// The host's counterpart of a DOS machine's set-up: extra drive letters,
// host commands standing in for DOS program names, and the DOSBox command.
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

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// How network games meet on the host (all optional).
struct NetworkConfig {
  enum class Role { Auto, Host, Join };
  int port = 2342;                     // UDP port of IPX port 0 and serial games
  std::string join;                    // host[:port] joined instead of searching the LAN
  Role role = Role::Auto;              // Auto: join a game found on the LAN, else host
  std::vector<std::string> arguments;  // added to the engine's command
};

struct HostConfig {
  std::map<char, std::string> drives;                        // letter -> host directory
  std::map<std::string, std::vector<std::string>> commands;  // CommandKey -> argv
  std::set<std::string> discovered;           // keys of `commands` that discovery gave
  std::vector<std::string> dosbox{"dosbox"};  // argv of the DOSBox command
  NetworkConfig network;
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

// Loads the file (a missing file leaves the defaults), mounts its drives and
// keeps its commands for RunProgram. Returns an error message or empty.
[[nodiscard]] std::string LoadHostConfig();

const HostConfig& CurrentHostConfig();
// Gives a DOS program name a host command unless the file already gave it one
// (the engines that discovery finds on the host; they give way to a DOS
// program of that name).
void SetDefaultCommand(const std::string& key, std::vector<std::string> argv);
void ResetHostConfig();

}  // namespace dos
