/*
 * Finds the host file in which an engine keeps a numbered save of DOOM or DOOM II. FolderSavedGame
 * goes through the games that FolderGames names, builds the host command of each and asks
 * EngineSaveOf for its file, keeping the newest. EngineSaveOf works in a fixed order, engine
 * family, IWAD, save folder, file, because the folder can depend on the IWAD. Nothing is
 * remembered between calls, and the save files are only read.
 */
#include "platform/host/engine_saves.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <span>

#include "doom/ascii_case.h"
#include "doom/dos_files.h"
#include "doom/engine_profile.h"
#include "doom/engine_saves.h"
#include "platform/dos/files.h"
#include "platform/dos/find_files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/game_command.h"
#include "platform/host/host_games.h"
#include "platform/host/iwad_file.h"
#include "platform/posix/host_path.h"
#include "platform/posix/xdg_dirs.h"

namespace dos::host {

namespace {

// A profile with an empty FileStem has no known save files and gives null. The pointer refers into
// the engine's profile, so the caller does not own it.
const EngineSaves* FamilyOf(const std::vector<std::string>& command) {
  const EngineSaves& saves = EngineOfCommand(command).Saves;
  return saves.FileStem.empty() ? nullptr : &saves;
}

// An empty path stays empty, so it can still mean "none"; otherwise "saves" in "/games" becomes
// "/games/saves", and an absolute path is kept.
std::string InFolder(const std::string& folder, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : folder + "/" + path;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasDosFile(std::string_view dosFolder, std::string_view name) {
  FindData found;
  std::string pattern(dosFolder);
  if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
  return FindFirst(pattern + std::string(name), AttrAnyNonDirectory, found) == 0;
}

// The WAD the engine plays: as -iwad names it, or the folder's own.
std::string IwadOf(const std::vector<std::string>& command, std::string_view game,
                   const std::string& runFolder) {
  // A named IWAD is returned without a look at the disk, while the folder's own WADs below must
  // exist as files.
  const std::string named = IwadOfCommand(command);
  if (!named.empty()) return InFolder(runFolder, named);
  const std::array<std::string_view, 2> doomWads{DoomWadFile, SharewareWadFile};
  const std::array<std::string_view, 1> doom2Wads{Doom2WadFile};
  for (const std::string_view name : game == Doom2Program.Command
                                         ? std::span<const std::string_view>(doom2Wads)
                                         : std::span<const std::string_view>(doomWads)) {
    // Going through a DOS path has the name looked up as a DOS name instead of by its exact host
    // spelling.
    const std::string path = HostPathOf(DosPathOf(runFolder) + "\\" + std::string(name));
    if (IsFile(path)) return path;
  }
  return {};
}

std::string SaveFolder(const EngineSaves& engine, const std::vector<std::string>& command,
                       const std::string& iwad, const std::string& runFolder) {
  // A folder named on the command line wins over the engine's rule, and the IWAD then plays no
  // part in choosing it.
  if (std::string named = EngineSwitchValue(command, engine.FolderSwitch); !named.empty()) {
    return InFolder(runFolder, named);
  }
  const std::string folder(engine.Folder);
  switch (engine.Rule) {
    case SaveFolderRule::DataHomePerGame: {
      const IwadLumps lumps = IwadLumpsOf(iwad);
      const std::string name = HostBaseName(iwad);
      const IwadIdentity identity{name, lumps.game == IwadGame::Doom2, lumps.freedoom,
                                  lumps.freedm};
      return XdgDataHome() + "/" + folder + "/savegames/" + SaveNameOfIwad(identity);
    }
    case SaveFolderRule::DataHomeShared:
      return XdgDataHome() + "/" + folder;
    case SaveFolderRule::HomePerIwadFile: {
      return HomeDirectory() + "/" + folder + "/" + IwadFileFolder(HostBaseName(iwad));
    }
  }
  return {};
}

// A shared folder holds every IWAD's saves: a file is this game's when it
// names this game's IWAD, or names none the engine could refuse.
bool SavedWithIwad(const EngineSaves& engine, const std::string& file, const std::string& iwad) {
  if (engine.Rule != SaveFolderRule::DataHomeShared) return true;
  std::array<std::uint8_t, SaveHeadSize> head{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // Only the bytes really read are passed on, so the zero filling of `head` is not taken for
  // content when the file is short or could not be opened.
  const std::string saved =
      SavedIwadPath(engine, std::span(head.data(), static_cast<std::size_t>(in.gcount())));
  // Only the base names are compared, so a save still matches after its IWAD has moved to another
  // folder.
  return saved.empty() || SameLetters(HostBaseName(saved), HostBaseName(iwad));
}

// A file that cannot be examined gets time zero and so ranks behind any save dated after 1970
// began.
struct timespec ModifiedAt(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mtim : timespec{};
}

// Equal times are not newer, so in a tie the game looked at first stays chosen.
bool Newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

EngineSave EngineSaveOf(const std::vector<std::string>& command, std::string_view game,
                        const std::string& runFolder, int slot) {
  const EngineSaves* engine = FamilyOf(command);
  if (engine == nullptr) return {};
  // From here on the family is known, so a missing IWAD or file gives an empty path, not an
  // unknown engine.
  EngineSave save{true, {}};
  const std::string iwad = IwadOf(command, game, runFolder);
  if (iwad.empty()) return save;
  const std::string file =
      SaveFolder(*engine, command, iwad, runFolder) + "/" + SaveFileName(*engine, slot);
  if (IsFile(file) && SavedWithIwad(*engine, file, iwad)) save.path = file;
  return save;
}

std::vector<std::string> FolderGames(std::string_view dosFolder) {
  const std::string doom(DoomProgram.Command);
  const std::string doom2(Doom2Program.Command);
  const bool doomExe = HasDosFile(dosFolder, DoomProgram.File);
  const bool doom2Exe = HasDosFile(dosFolder, Doom2Program.File);
  // The WADs decide only when the programs do not: with both programs but DOOM2.WAD alone, the
  // answer is doom2. The result is never empty, which FolderSavedGame relies on when it takes the
  // front.
  if (doomExe != doom2Exe) return {doom2Exe ? doom2 : doom};
  const bool doomWad =
      HasDosFile(dosFolder, DoomWadFile) || HasDosFile(dosFolder, SharewareWadFile);
  const bool doom2Wad = HasDosFile(dosFolder, Doom2WadFile);
  if (doomWad != doom2Wad) return {doom2Wad ? doom2 : doom};
  return {doom, doom2};
}

std::optional<FolderSave> FolderSavedGame(std::string_view dosFolder, int slot) {
  const std::vector<std::string> games = FolderGames(dosFolder);
  const std::string runFolder = HostPathOf(dosFolder);
  std::optional<FolderSave> found;
  timespec newest{};
  for (const std::string& game : games) {
    const auto command = HostCommandIn(game, runFolder);
    if (!command || command->argv.empty()) continue;
    const EngineSave save = EngineSaveOf(command->argv, game, runFolder, slot);
    if (!save.known) continue;
    // Records that some engine's saves are known even if no file turns up; the game entered here
    // is provisional.
    if (!found) found = FolderSave{game, {}};
    if (save.path.empty()) continue;
    const timespec at = ModifiedAt(save.path);
    // The first save is taken whatever its time. If doom's was written at second 100 and doom2's
    // at 200, doom2 then replaces it.
    if (found->path.empty() || Newer(at, newest)) {
      *found = {game, save.path};
      newest = at;
    }
  }
  // Without a save the folder's first game is named, even if the provisional entry came from a
  // later one.
  if (found && found->path.empty()) found->game = games.front();
  return found;
}

}  // namespace dos::host
