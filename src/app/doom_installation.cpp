#include "app/doom_installation.h"

#include <string>
#include <vector>

#include "app/game_commands.h"
#include "app/link_folder.h"
#include "app/missing_games.h"
#include "app/start_folder.h"
#include "app/user_drive.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/host/host_games.h"
#include "platform/host/host_installation.h"
#include "platform/host/typed_folder.h"
#include "platform/host/user_folder.h"
#include "platform/posix/host_path.h"

namespace dos {

namespace {

// Moves to the folder; false (still where it was) when it can not.
bool Enter(const std::string& folder) {
  const std::string dosFolder = DosPathOf(folder);
  return !dosFolder.empty() && ChangeDrive(dosFolder[0]) == 0 && ChangeDir(dosFolder) == 0;
}

std::string OwnDoomFolder() {
  return UserFolder().empty() ? std::string() : UserFolder() + "/doom";
}

// The engine and the IWADs the host holds for the games in `start`, made the
// game commands.
struct FoundGames {
  std::vector<std::string> iwadFolders;
  host::HostIwads iwads;
  GamePieces pieces;
};

FoundGames RegisterGamesOf(const StartFolder& start) {
  FoundGames found;
  const std::string engine = host::FindEngine(host::EngineDirectories());
  found.iwadFolders = host::IwadFolders();
  found.iwads = host::FindIwads(start.path, found.iwadFolders, start.ownFolder);
  found.pieces = RegisterGameCommands(start, engine, found.iwads);
  NoteGamesFoundFor(start.path);
  return found;
}

}  // namespace

void PrepareDoomInstallation() {
  const std::string startPath = HostWorkingDirectory();
  SetHostStartDirectory(startPath);
  const std::string folder = OwnDoomFolder();
  const StartFolder start = ReadStartFolder(startPath, folder);
  const bool haveFolder = MountUserFolder(!start.doomFolder);

  const FoundGames found = RegisterGamesOf(start);
  HostInstallation installation{
      false, MissingGameLines(start, found.pieces, found.iwads, found.iwadFolders)};
  if (haveFolder && !start.doomFolder && MakeHostDirectories(folder, 0755)) {
    BuildLinkFolder(folder, found.pieces, start);
    installation.inLinkFolder = Enter(folder);
    // Should the folder be gone again, the program runs where it was started.
    if (!installation.inLinkFolder) static_cast<void>(ChangeHostDirectory(startPath));
  }
  SetHostInstallation(std::move(installation));
}

void LearnHostGames() {
  const std::string here = HostWorkingDirectory();
  // The STARTUP run right after the plain run in the same folder finds
  // what the plain run found.
  if (GamesFoundFor(here)) return;
  static_cast<void>(RegisterGamesOf(ReadStartFolder(here, OwnDoomFolder())));
}

}  // namespace dos
