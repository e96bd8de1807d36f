/*
 * Works out whether an engine and an IWAD are at hand and, for each that is not, tells where it
 * was looked for and adds a package to one install command at the end. The two are judged apart,
 * each over both games together, so one engine and one IWAD are enough for an empty result.
 */
#include "app/missing_games.h"

#include <span>
#include <string_view>

#include "doom/ascii_case.h"
#include "doom/dos_files.h"
#include "doom/engine_profile.h"
#include "doom/iwad_game.h"
#include "platform/host/host_games.h"
#include "platform/text/cp437.h"
#include "platform/text/word_wrap.h"

namespace dos {

namespace {

constexpr std::size_t Width = 78;

// Breaks the text at blanks into lines of the screen.
void AddWrapped(std::vector<std::string>& lines, std::string_view text) {
  for (std::string& row : WrapWords(text, Width)) lines.push_back(std::move(row));
}

// "a, b and c"
std::string Listed(std::span<const std::string_view> names) {
  // With three names the separators are nothing, \", \" and \" and \". The first name is tested
  // first, so a single name stands alone although it is also the last.
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
  }
  return text;
}

}  // namespace

std::vector<std::string> MissingGameLines(const StartFolder& start, const GamePieces& pieces,
                                          const host::HostIwads& iwads,
                                          const std::vector<std::string>& iwadFolders) {
  // The start folder is asked as well, since RegisterGameCommands leaves a piece empty when a DOOM
  // folder holds that game's own program.
  bool program =
      start.Holds(AsciiLower(DoomProgram.File)) || start.Holds(AsciiLower(Doom2Program.File));
  bool iwad = iwads.doom || iwads.doom2;
  for (const GamePiece& piece : pieces) {
    program = program || !piece.program.empty();
    // A command of host.ini can name an IWAD that the search did not find, and it counts too.
    iwad = iwad || piece.iwad.has_value();
  }
  std::vector<std::string> lines;
  std::vector<std::string> packages;
  if (!program) {
    AddWrapped(lines, "No engine was found: Quarvel looked for " +
                          Listed(host::EngineSearchNames()) + " along PATH and in /usr/games.");
    packages.emplace_back(EngineProfiles().front().Package);
  }
  if (!iwad) {
    AddWrapped(lines, "No IWAD was found: Quarvel looked for " + Listed(IwadFileNames) + " in");
    // Folders skip the wrapping, so a path with blanks in it stays on one line.
    lines.push_back("  " + Utf8ToCp437Text(start.path, '?'));
    for (const std::string& folder : iwadFolders) {
      lines.push_back("  " + Utf8ToCp437Text(folder, '?'));
    }
    packages.emplace_back("freedoom");
  }
  // Each missing kind added one package, so no package means that no line was written either.
  if (packages.empty()) return lines;
  lines.emplace_back("To install what is missing on Debian, for example:");
  std::string install = "  sudo apt install";
  for (const std::string& package : packages) install += " " + package;
  lines.push_back(install);
  return lines;
}

}  // namespace dos
