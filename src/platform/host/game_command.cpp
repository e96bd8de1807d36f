/*
 * Turns a command key into the program and arguments to run, or into lines that explain a refusal.
 * HostCommandIn picks between the configured command and the discovered one, and WithIwad adds the
 * IWAD that IwadFor chooses, or has MissingIwad write the refusal. The configuration is only read.
 */
#include "platform/host/game_command.h"

#include <utility>

#include "doom/dos_files.h"
#include "doom/engine_profile.h"
#include "platform/host/host_config.h"
#include "platform/host/host_games.h"

namespace dos {

namespace {

const char* GameName(bool doom2) { return doom2 ? "DOOM II" : "DOOM"; }

// The IWAD a found game command runs with in `hostDir`; empty when none.
std::string IwadFor(const FoundGameCommand& command, const std::string& hostDir) {
  if (auto here = host::GameIwadIn(hostDir, command.doom2)) return here->path;
  return command.iwad;
}

std::vector<std::string> MissingIwad(const FoundGameCommand& command, const std::string& hostDir) {
  std::vector<std::string> lines{
      std::string("Quarvel found no IWAD of ") + GameName(command.doom2) + " (" +
          (command.doom2 ? "DOOM2.WAD, freedoom2.wad, ..." : "DOOM.WAD, freedoom1.wad, ...") + "):",
      "the game does not start."};
  const auto& found = CurrentHostConfig().found;
  const auto other =
      found.find(std::string(command.doom2 ? DoomProgram.Command : Doom2Program.Command));
  // The other game is suggested only if an IWAD for it exists, so the player is not sent from one
  // refusal to the next.
  if (other != found.end() && !IwadFor(other->second, hostDir).empty()) {
    lines.push_back(std::string("Type quarvel /C to set up ") + GameName(!command.doom2) +
                    ", whose IWAD it found.");
  } else {
    lines.emplace_back("quarvel --help tells where it looks for IWADs.");
  }
  return lines;
}

// `argv` told the IWAD of `game`'s game in `hostDir`, right after its program.
HostCommand WithIwad(std::vector<std::string> argv, const FoundGameCommand& game,
                     const std::string& hostDir) {
  const std::string iwad = IwadFor(game, hostDir);
  if (iwad.empty()) return HostCommand{{}, MissingIwad(game, hostDir)};
  const std::string iwadSwitch(host::EngineOfCommand(argv).IwadSwitch);
  // The pair goes directly behind the program, ahead of the player's own arguments: {engine, -x}
  // becomes {engine, switch, iwad, -x}. `argv` must therefore hold at least the program.
  argv.insert(argv.begin() + 1, {iwadSwitch, iwad});
  return HostCommand{std::move(argv), {}};
}

}  // namespace

std::optional<HostCommand> HostCommandIn(std::string_view key, const std::string& hostDir) {
  const HostConfig& config = CurrentHostConfig();
  const auto found = config.found.find(std::string(key));
  // A configured command comes before a discovered one, but the discovered entry is still needed
  // to tell which game's IWAD to add.
  if (const auto named = config.commands.find(std::string(key)); named != config.commands.end()) {
    const std::vector<std::string>& argv = named->second;
    // A player's own program, or an engine told its IWAD, runs as written.
    if (found == config.found.end() || &host::EngineOfCommand(argv) == &UnknownEngine ||
        !host::IwadOfCommand(argv).empty()) {
      return HostCommand{argv, {}};
    }
    return WithIwad(argv, found->second, hostDir);
  }
  // An entry found without an engine counts as no command at all, which callers can tell from a
  // refusal, where a HostCommand with an empty `argv` is returned.
  if (found == config.found.end() || found->second.engine.empty()) return std::nullopt;
  return WithIwad({found->second.engine}, found->second, hostDir);
}

}  // namespace dos
