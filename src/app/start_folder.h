#pragma once
// The folder the player started Quarvel in, as the DOOM installation sees it.

#include <optional>
#include <string>
#include <string_view>

namespace dos {

struct StartFolder {
  std::string path;        // host path
  bool ownFolder = false;  // Quarvel's own DOOM folder (Q:\DOOM)
  // Holds one of DOOM's files under its DOS name (DOOM.EXE, DOOM2.EXE,
  // DOOM.WAD, DOOM2.WAD, DOOM1.WAD) or a QUARVEL.CFG, and may be written:
  // the program runs in it, as on DOS.
  bool doomFolder = false;

  // The name of the entry that is `lowerName` in any letter case (the
  // bytewise first of several).
  [[nodiscard]] std::optional<std::string> EntryNamed(std::string_view lowerName) const;
  [[nodiscard]] bool Holds(std::string_view lowerName) const;
};

// Reads `path`; `ownFolder` is the host path of Quarvel's own DOOM folder
// (empty when there is none).
StartFolder ReadStartFolder(const std::string& path, const std::string& ownFolder);

}  // namespace dos
