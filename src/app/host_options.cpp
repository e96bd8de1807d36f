/*
 * Answers the help and version options on standard output and leaves any other first argument to
 * the caller. The usage text is one format string, filled with the folders in use on this host, or
 * their usual places where none is known, and with an engine list built from the engine profiles.
 * The exit code tells whether the output could be written.
 */
#include "app/host_options.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "doom/engine_profile.h"
#include "platform/host/host_config.h"
#include "platform/host/user_folder.h"
#include "platform/names/stored_name_index.h"

namespace {

constexpr std::string_view Version = "17.0";

// The engine families and what each can do, in the order they are looked
// for: along PATH, then in /usr/games.
std::string EngineList() {
  // Built from the same profiles that describe the engines elsewhere, so a profile added there
  // shows up here without a change to the text.
  std::string list =
      "Engines, the first one found is taken (host.ini names another one:\n"
      "[commands] doom = crispy-doom, and doom2 = ... for DOOM II):\n";
  for (const EngineProfile& engine : EngineProfiles()) {
    std::string switches = "DOOM's switches untried";
    if (engine.TakesDosSwitches) {
      switches = "DOOM's switches";
      // Each lacking switch adds its own \" but\", so two of them read \"DOOM's switches but A but
      // B\". An engine not marked as taking the switches keeps the word \"untried\", and its Lacks
      // are not listed.
      for (const std::string_view lacked : engine.Lacks) switches += " but " + std::string(lacked);
    }
    const char* network =
        engine.Network == NetProtocol::None ? "no network games" : "network games";
    std::string program(engine.Program);
    // Pads the name to 15 columns so that the descriptions line up: \"crispy-doom\" has 11 letters
    // and gets 4 blanks. The max keeps a longer name whole, where a plain resize to 15 would cut
    // it.
    program.resize(std::max<std::size_t>(program.size(), 15), ' ');
    list +=
        "  " + program + " " + std::string(engine.Name) + ": " + switches + ", " + network + "\n";
  }
  // The subtraction is unsigned, so this name must not be longer than 15 characters; the count of
  // blanks would otherwise wrap round to a huge number.
  list += "  " + std::string(AlternativesEngine) +
          std::string(15 - AlternativesEngine.size(), ' ') +
          " Debian's choice among those installed, taken last\n";
  return list;
}

void PrintUsage() {
  // Kept in locals because printf is given pointers into these strings, which must live until it
  // returns.
  const std::string hostIni = dos::HostConfigPath();
  const std::string folder = dos::UserFolder();
  const std::string cache = dos::host::NameIndexFolder();
  // The five %s are filled in the order of the arguments at the end: host.ini, the engine list,
  // the folder twice, then the name cache. Text moved across a %s needs its argument moved as
  // well, and a percent sign meant as text must be doubled.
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
      "  [network] how network games meet (port, join, role, arguments),\n"
      "  [display] engines = always: start engines where no display is seen\n"
      "  (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER, no console with KMS).\n"
      "\n"
      "Without configuration Quarvel finds an installed engine (below) and the\n"
      "IWADs in DOOMWADDIR, DOOMWADPATH, ~/.local/share/games/doom,\n"
      "/usr/local/share/games/doom, /usr/share/games/doom and /usr/share/doom, or\n"
      "in the folder it starts in. With no engine or no IWAD, the install wizard\n"
      "says what to install.\n"
      "\n"
      "%s"
      "\n"
      "A command of DOOMRUN.BAT and DOOMTMP.BAT runs the first of: host.ini's\n"
      "[commands]; what the current folder holds (.COM, .EXE, .BAT, then a host\n"
      "program, as DOS DOOM.EXE or your own doom script); the engines found, doom\n"
      "and doom2, with their game's IWAD; the same files along PATH.\n"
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
      hostIni.empty() ? "~/.config/quarvel/host.ini" : hostIni.c_str(), EngineList().c_str(),
      folder.empty() ? "~/.local/share/quarvel" : folder.c_str(),
      folder.empty() ? "~/.local/share/quarvel" : folder.c_str(),
      cache.empty() ? "~/.cache/quarvel" : cache.c_str());
}

}  // namespace

// Only the first argument is looked at, and it must match exactly. An empty result tells the
// caller to go on with the start; a number is the exit code to end with.
std::optional<int> AnswerHostOption(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option == "--help" || option == "-h") {
    PrintUsage();
  } else if (option == "--version") {
    // A string_view promises no closing zero, so the length goes along as the precision, which
    // printf takes as an int.
    std::printf("quarvel %.*s\n", static_cast<int>(Version.size()), Version.data());
  } else {
    return std::nullopt;
  }
  // The text may still sit in the stream's buffer. Flushing here brings out a write error, such as
  // a full disk, as exit code 1 instead of losing it.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
