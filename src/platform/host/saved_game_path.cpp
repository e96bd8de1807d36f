/*
 * Turns the host path of a slot's saved game into a DOS path, passing an empty path on as empty.
 */
#include "platform/host/saved_game_path.h"

#include "platform/dos/host_path_bridge.h"
#include "platform/host/engine_saves.h"

namespace dos {

std::optional<std::string> EngineSavedGamePath(std::string_view doomDir, int slot) {
  const auto save = host::FolderSavedGame(doomDir, slot);
  if (!save) return std::nullopt;
  return save->path.empty() ? std::string() : DosPathOf(save->path);
}

}  // namespace dos
