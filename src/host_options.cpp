/*
 * Answers the help and version options on standard output and tells the caller whether to go on.
 * AnswerHostOption looks at the first argument alone, and the match is exact, case included. An
 * empty result means the arguments are left for the DOS program; a number is the exit code to end
 * with. The usage text is filled in with the folders found for the current user at the moment of
 * the call.
 */
#include "host_options.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/host_config.h"
#include "platform/stored_name_index.h"
#include "platform/user_folder.h"

namespace {

constexpr std::string_view Version = "17.0";

void PrintUsage() {
  // These strings have to outlive the printf call, which receives pointers into them.
  const std::string hostIni = dos::HostConfigPath();
  const std::string folder = dos::UserFolder();
  const std::string cache = dos::host::NameIndexFolder();
  // The four %s take, in order, the configuration path, the user folder twice and the cache
  // folder, so text and arguments must change together. A path that comes back empty is shown as
  // its usual place under ~ instead of a blank line.
  std::printf(
      "Usage: quarvel [/C | /COLOR | STARTUP] [argument ...]\n"
      "\n"
      "A text-mode front end that asks pick-list questions and starts DOOM or\n"
      "DOOM II with the answers.\n"
      "\n"
      "  (no argument)  a plain start: the launch questions, then the game; the\n"
      "                 arguments of a plain start are handed on to DOOM\n"
      "  /C             the install wizard (it also runs on the first start)\n"
      "  /COLOR         the colour editor (also /COLORS, /COLOUR, /COLOURS)\n"
      "  STARTUP        the launch questions alone: writes DOOMTMP.BAT and hands\n"
      "                 up to four further arguments on to DOOM\n"
      "  -h, --help     this text\n"
      "  --version      the version\n"
      "\n"
      "Host configuration (optional):\n"
      "  %s\n"
      "  [drives] more DOS drives, [commands] host commands for DOS program names\n"
      "  (doom = ..., doom2 = ...), [dosbox] the command for DOS programs,\n"
      "  [network] how network games meet (port, join, role, arguments).\n"
      "\n"
      "Without configuration Quarvel finds an installed engine (chocolate-doom,\n"
      "crispy-doom, prboom-plus, dsda-doom, woof, ...) and the IWADs in DOOMWADDIR,\n"
      "DOOMWADPATH, ~/.local/share/games/doom, /usr/local/share/games/doom,\n"
      "/usr/share/games/doom and /usr/share/doom, or in the folder it starts in.\n"
      "\n"
      "Files: QUARVEL.CFG beside the program, or, when the program is installed\n"
      "where you cannot write, in\n"
      "  %s\n"
      "Started outside a DOOM folder, Quarvel runs in a DOOM folder of its own,\n"
      "  %s/doom (drive Q:\\DOOM)\n"
      "which holds the games it found and keeps QUARVEL.CLR, QUARVEL.WDI,\n"
      "DOOMRUN.BAT and DOOMTMP.BAT. The DOS names of large folders such as\n"
      "/usr/bin are kept, to be found fast, in a folder that may be deleted:\n"
      "  %s\n"
      "More in man quarvel.\n",
      hostIni.empty() ? "~/.config/quarvel/host.ini" : hostIni.c_str(),
      folder.empty() ? "~/.local/share/quarvel" : folder.c_str(),
      folder.empty() ? "~/.local/share/quarvel" : folder.c_str(),
      cache.empty() ? "~/.cache/quarvel" : cache.c_str());
}

}  // namespace

std::optional<int> AnswerHostOption(int argc, char** argv) {
  // With argc at 1, argv[1] is a null pointer, from which no string_view may be built.
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option == "--help" || option == "-h") {
    PrintUsage();
  } else if (option == "--version") {
    // A string_view promises no closing zero, so its length goes along as the precision, which
    // printf expects as an int.
    std::printf("quarvel %.*s\n", static_cast<int>(Version.size()), Version.data());
  } else {
    return std::nullopt;
  }
  // Output may still sit in the buffer, so a write error such as a full disk can first show here;
  // it turns the exit code into 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
