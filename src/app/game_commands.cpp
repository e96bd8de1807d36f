#include "app/game_commands.h"

#include <vector>

#include "doom/ascii_case.h"
#include "platform/host/host_config.h"
#include "platform/posix/host_path.h"

namespace dos {

namespace {

using host::FoundIwad;

// The host program a command runs: its first word, looked up where engines are.
std::string ProgramOf(const std::vector<std::string>& argv) {
  return argv.empty() ? std::string() : HostProgramPathIn(argv[0], host::EngineDirectories());
}

std::optional<FoundIwad> NamedIwad(const std::vector<std::string>& argv) {
  const std::string iwad = host::IwadOfCommand(argv);
  if (iwad.empty()) return std::nullopt;
  return FoundIwad{iwad, host::IwadGameOf(iwad)};
}

}  // namespace

GamePieces RegisterGameCommands(const StartFolder& start, const std::string& engine,
                                const host::HostIwads& iwads) {
  GamePieces pieces;
  for (std::size_t i = 0; i < GameCommands.size(); ++i) {
    const GameCommand& game = GameCommands[i];
    const std::optional<FoundIwad>& found = game.doom2 ? iwads.doom2 : iwads.doom;
    const auto& commands = CurrentHostConfig().commands;
    if (const auto named = commands.find(std::string(game.key)); named != commands.end()) {
      pieces[i].program = ProgramOf(named->second);
      pieces[i].iwad = NamedIwad(named->second);
      if (!pieces[i].iwad) pieces[i].iwad = found;
      // The IWAD for host.ini's engine where it names none.
      SetFoundGameCommand(std::string(game.key), {{}, game.doom2, found ? found->path : ""});
    } else if (!engine.empty() && !(start.doomFolder && start.Holds(AsciiLower(game.program)))) {
      // Without an IWAD too: the command then says so, and no engine starts
      // without its game.
      SetFoundGameCommand(std::string(game.key),
                          {engine, game.doom2, found ? found->path : std::string()});
      pieces[i] = {engine, found};
    }
  }
  return pieces;
}

}  // namespace dos
