#include "doom/engine_saves.h"

#include <algorithm>
#include <array>

#include "doom/ascii_case.h"
#include "doom/dos_files.h"
#include "doom/engine_profile.h"

namespace {

// Chocolate Doom's games, and the IWAD names that tell each.
enum class Mission : std::uint8_t { Doom, Doom2, Plutonia, Tnt, Chex, Hacx };

struct KnownIwad {
  std::string_view Name;
  Mission Game;
};
constexpr std::array<KnownIwad, 11> KnownIwads{{
    {"doom2.wad", Mission::Doom2},
    {"plutonia.wad", Mission::Plutonia},
    {"tnt.wad", Mission::Tnt},
    {"doom.wad", Mission::Doom},
    {"doom1.wad", Mission::Doom},
    {"doom2f.wad", Mission::Doom2},
    {"chex.wad", Mission::Chex},
    {"hacx.wad", Mission::Hacx},
    {"freedm.wad", Mission::Doom2},
    {"freedoom2.wad", Mission::Doom2},
    {"freedoom1.wad", Mission::Doom},
}};

// A shared folder's files (Woof's, after Boom's): the description, a version
// text of 16 bytes, compatibility, skill, episode and map, an 8-byte
// checksum, then the WADs' paths, each ended by a line feed, the list by a zero.
constexpr std::size_t DescriptionSize = 24;
constexpr std::size_t VersionSize = 16;
constexpr std::size_t WadListOffset = DescriptionSize + VersionSize + 5 + 8;
constexpr std::string_view SharedVersionStart = "Woof";

}  // namespace

const EngineSaves* EngineSavesOf(std::string_view program) {
  const EngineSaves& saves = EngineProfileOf(program).Saves;
  return saves.FileStem.empty() ? nullptr : &saves;
}

std::string SaveFileName(const EngineSaves& engine, int slot) {
  return std::string(engine.FileStem) + std::to_string(slot) + std::string(SavedGameExtension);
}

std::string SaveNameOfIwad(const IwadIdentity& iwad) {
  const std::string name = AsciiLower(iwad.FileName);
  Mission game = iwad.Doom2Levels ? Mission::Doom2 : Mission::Doom;
  for (const KnownIwad& known : KnownIwads) {
    if (known.Name == name) game = known.Game;
  }
  if (iwad.FreedoomLump && !iwad.FreedmLump) {
    if (game == Mission::Doom) return "freedoom1.wad";
    if (game == Mission::Doom2) return "freedoom2.wad";
  }
  if (iwad.FreedoomLump && iwad.FreedmLump && game == Mission::Doom2) return "freedm.wad";
  // The first name of the game's own: doom.wad before doom1.wad.
  const auto first = std::find_if(KnownIwads.begin(), KnownIwads.end(),
                                  [game](const KnownIwad& known) { return known.Game == game; });
  return std::string(first->Name);
}

std::string IwadFileFolder(std::string_view iwadFileName) {
  const auto dot = iwadFileName.rfind('.');
  return AsciiLower(dot == std::string_view::npos ? iwadFileName : iwadFileName.substr(0, dot));
}

std::string SavedIwadPath(const EngineSaves& engine, std::span<const std::uint8_t> head) {
  if (engine.Rule != SaveFolderRule::DataHomeShared || head.size() <= WadListOffset) return {};
  const std::string_view bytes(reinterpret_cast<const char*>(head.data()), head.size());
  if (!bytes.substr(DescriptionSize).starts_with(SharedVersionStart)) return {};
  const std::string_view list = bytes.substr(WadListOffset);
  const auto end = list.find_first_of(std::string_view("\n\0", 2));
  if (end == std::string_view::npos) return {};
  return std::string(list.substr(0, end));
}
