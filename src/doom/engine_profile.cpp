/*
 * Keeps the table of engine families and answers questions about it by scanning its rows in order.
 * EngineProfileOf finds a row by program name, LackedSwitch checks words against one row, and the
 * two package lists filter the rows, PackagesTaking by way of LackedSwitch. The results refer to
 * constant data here, so they stay valid for the whole run.
 */
#include "doom/engine_profile.h"

#include <array>

#include "doom/ascii_case.h"
#include "doom/dos_files.h"

namespace {

// The rows hold only spans of these arrays, which must therefore outlive the table.
constexpr std::array<std::string_view, 1> NoLoadGame{"-loadgame"};
// Woof plays by its own (MBF21) rules unless told DOOM's; Chocolate Doom and
// Crispy Doom players then fall out of step with its game.
constexpr std::array<std::string_view, 2> DoomRules{"-complevel", "vanilla"};

// Both engines that use this differ only in the folder; the file stem is DOS DOOM's own.
constexpr EngineSaves ChocolateSaves(std::string_view folder) {
  return {SaveFolderRule::DataHomePerGame, folder, SavedGamePrefix, "-savedir"};
}

// Row order is the order of preference. A row with just a name and a program keeps the defaults:
// no DOS switches, no package, no saved games, no network play.
constexpr std::array<EngineProfile, 9> Profiles{{
    {.Name = "Chocolate Doom",
     .Program = "chocolate-doom",
     .Package = "chocolate-doom",
     .TakesDosSwitches = true,
     .Saves = ChocolateSaves("chocolate-doom"),
     .Network = NetProtocol::ChocolateDoom},
    {.Name = "Crispy Doom",
     .Program = "crispy-doom",
     .Package = "crispy-doom",
     .TakesDosSwitches = true,
     .Saves = ChocolateSaves("crispy-doom"),
     .Network = NetProtocol::ChocolateDoom},
    {.Name = "PrBoom+", .Program = "prboom-plus"},
    {.Name = "DSDA-Doom",
     .Program = "dsda-doom",
     .Package = "dsda-doom",
     .TakesDosSwitches = true,
     .Lacks = NoLoadGame,
     // It takes -save, but keeps its saved games where it always does.
     .Saves = {SaveFolderRule::HomePerIwadFile, ".dsda-doom/dsda_doom_data", "dsda-doom-savegame",
               ""}},
    {.Name = "Woof!",
     .Program = "woof",
     .Package = "woof-doom",
     .TakesDosSwitches = true,
     .Saves = {SaveFolderRule::DataHomeShared, "woof", "woofsav", "-save"},
     .Network = NetProtocol::ChocolateDoom,
     .HostSwitches = DoomRules},
    // Woof's code, and so its network play and its rules.
    {.Name = "Nugget Doom",
     .Program = "nugget-doom",
     .Network = NetProtocol::ChocolateDoom,
     .HostSwitches = DoomRules},
    {.Name = "Eternity", .Program = "eternity"},
    {.Name = "Odamex", .Program = "odamex"},
    {.Name = "GZDoom", .Program = "gzdoom"},
}};

}  // namespace

std::span<const EngineProfile> EngineProfiles() { return Profiles; }

// The header's extern declaration gives this constant external linkage; without it a const would
// be local to this source file.
const EngineProfile UnknownEngine{};

const EngineProfile& EngineProfileOf(std::string_view programName) {
  for (const EngineProfile& profile : Profiles) {
    // Compared with letter case, unlike the switches.
    if (profile.Program == programName) return profile;
  }
  return UnknownEngine;
}

std::string_view LackedSwitch(const EngineProfile& engine, std::span<const std::string> words) {
  for (const std::string& word : words) {
    for (const std::string_view lacked : engine.Lacks) {
      // Returns the table's spelling, not the caller's word, so the result does not depend on the
      // lifetime of words.
      if (SameLetters(word, lacked)) return lacked;
    }
  }
  return {};
}

std::vector<std::string_view> PackagesTaking(std::string_view dosSwitch) {
  std::vector<std::string_view> packages;
  for (const EngineProfile& engine : Profiles) {
    // A named string, because LackedSwitch wants a span of strings and this one views a single
    // element. For "-loadgame" the result is chocolate-doom, crispy-doom and woof-doom, as
    // DSDA-Doom lacks it.
    const std::string word(dosSwitch);
    if (engine.TakesDosSwitches && !engine.Package.empty() &&
        LackedSwitch(engine, std::span(&word, 1)).empty()) {
      packages.push_back(engine.Package);
    }
  }
  return packages;
}

std::vector<std::string_view> NetworkPackages() {
  std::vector<std::string_view> packages;
  for (const EngineProfile& engine : Profiles) {
    // Nugget Doom has the protocol but no package, so it is left out.
    if (engine.Network != NetProtocol::None && !engine.Package.empty()) {
      packages.push_back(engine.Package);
    }
  }
  return packages;
}
