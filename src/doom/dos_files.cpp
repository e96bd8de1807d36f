/*
 * Matches names without extension as a whole, so "DOOM2.EXE" is not taken for DoomProgram, and
 * builds saved-game names from the shared prefix and extension.
 */
#include "doom/dos_files.h"

#include "doom/ascii_case.h"

bool NamesProgram(std::string_view dosPath, const DosProgram& program) {
  // The colon also ends a directory part: "C:DOOM" gives "DOOM".
  const auto slash = dosPath.find_last_of("\\:/");
  std::string_view name = slash == dosPath.npos ? dosPath : dosPath.substr(slash + 1);
  if (const auto dot = name.find('.'); dot != name.npos) name = name.substr(0, dot);
  return SameLetters(name, program.File.substr(0, program.File.find('.')));
}

std::string SavedGameFile(int slot) {
  return std::string(SavedGamePrefix) + std::to_string(slot) + std::string(SavedGameExtension);
}
