/*
 * Turns the launch choices and settings into one command and leaves it in
 * LaunchOutput.CommandLine. BuildCommandLine first cleans the values that must stay single
 * arguments, then appends the program name and the switches to an uncut string. The 255-character
 * copy comes last, and its length decides between leaving the command alone, warning the player
 * and moving the switches to a response file. The cleaned values stay in LaunchChoices and
 * Settings, where later output reads them again.
 */
#include "output/command_line.h"

#include <algorithm>
#include <string_view>

#include "common/batch_safe_text.h"
#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "doom/dos_files.h"
#include "doom/game_profile.h"
#include "output/long_command_warning.h"
#include "output/response_file.h"
#include "platform/dos/program.h"

LaunchOutputRecord LaunchOutput;

namespace {

// DOOM v1.0 to v1.2 take at most this much of a command line.
constexpr std::size_t LongCommandLength = 80;

// Clamped because the count bounds loops over ExternalWadList, whose entries are used from index
// 1: a count of -1 gives 0 and runs no loop.
int UsedWadCount() {
  return std::clamp<int>(LaunchChoices.ExternalWadCount, 0, ExternalWadCapacity);
}

// Each of these is one argument to DOOM; the WAD browser pads names with
// blanks. The batch file echoes them too, so they are cleaned where they are
// kept.
void CleanOneArgumentValues() {
  for (int i = 1; i <= UsedWadCount(); ++i) {
    LaunchChoices.ExternalWadList[i] = OneArgumentText(LaunchChoices.ExternalWadList[i].View());
  }
  LaunchChoices.DialNumber = OneArgumentText(LaunchChoices.DialNumber.View());
  Settings.IpxPort = OneArgumentText(Settings.IpxPort.View());
  Settings.DoomDir = OneArgumentText(Settings.DoomDir.View());
}

// Serial is tested first, but the caller never sets both flags; with neither set, DOOM itself is
// started.
std::string ProgramName(bool serial, bool ipx) {
  if (serial) return std::string(SerialDriver.Command);
  if (ipx) return std::string(IpxDriver.Command);
  return std::string(InstalledGame().Command);
}

// Each switch brings its own leading blank, so the result can be appended as it is, even when
// empty. Deathmatch without monsters passes no skill, and a saved network game passes nothing but
// its slot: slot 3 gives " -loadgame 3".
std::string GameSwitches() {
  const auto& c = LaunchChoices;
  const std::string skill = " -skill " + NumberText(c.Skill);
  const std::string altDeath = c.DmRules == DmRulesRespawningItems ? " -altdeath" : "";
  switch (c.GameType) {
    case GameCooperative:
    case GameAlone:
      return skill;
    case GameCooperativeRespawn:
    case GameAloneRespawn:
      return " -respawn" + skill;
    case GameDeathmatchMonsters:
      return " -deathmatch" + skill + altDeath;
    case GameDeathmatchNoMonsters:
      return " -deathmatch -nomonsters" + altDeath;
    case GameDeathmatchRespawn:
      return " -deathmatch -respawn" + skill + altDeath;
    case GameNetworkSave:
      return " -loadgame " + NumberText(c.SaveSlot);
    default:
      return "";
  }
}

void RemoveTrailingBlanks(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

std::string NumberText(std::int32_t value) { return std::to_string(value); }

void BuildCommandLine() {
  const auto& c = LaunchChoices;
  const auto& s = Settings;
  // Built whole: DOOMREP.TXT takes all of it, CommandLine its first 255 characters.
  std::string whole;

  // Must come before the first append: blanks part the arguments here and the lines of the
  // response file, so a blank inside a path would split it in two. The references above see the
  // cleaned values.
  CleanOneArgumentValues();

  const bool network = IsNetworkGame(c.GameType);
  const bool serial = network && IsSerialNetwork(s.NetworkType);
  const bool ipx = network && !IsSerialNetwork(s.NetworkType);
  const GameProfile& game = InstalledGame();
  const int doom2Map = MapNumber(c.Episode, c.MapChoice);

  whole = ProgramName(serial, ipx);
  if (UsedWadCount() > 0) {
    whole += " -file";
    for (int i = 1; i <= UsedWadCount(); ++i) whole += " " + c.ExternalWadList[i];
  }
  // From here on, a map above 1 is reached with -warp, which takes episode and map when the game
  // has episodes and a single map number otherwise. Episode 2, map 3 gives " -warp 2 3" in a game
  // with episodes.
  if (c.MapChoice > 1 && s.DoomVersion < DoomV1666) whole += " -devparm";
  if (c.MapChoice > 1 && game.HasEpisodes) {
    whole += " -warp " + NumberText(c.Episode) + " " + NumberText(c.MapChoice);
  }
  if (c.MapChoice > 1 && !game.HasEpisodes) whole += " -warp " + NumberText(doom2Map);
  if (serial) whole += " -com" + NumberText(s.ComPort);
  if (ipx) {
    whole += " -port " + s.IpxPort + " -nodes " + NumberText(c.IpxPlayers);
  }
  // Map 1 needs no -warp in a game with episodes: the episode alone selects it.
  if (c.MapChoice == 1 && c.GameType != GameNetworkSave && game.HasEpisodes) {
    whole += " -episode " + NumberText(c.Episode);
  }
  // Without episodes, map 1 of the first group adds no switch; in a later group it still needs its
  // running map number.
  if (c.MapChoice == 1 && !game.HasEpisodes && c.GameType != GameNetworkSave && c.Episode > 1) {
    whole += " -warp " + NumberText(doom2Map);
  }
  whole += GameSwitches();
  if (IsDeathmatch(c.GameType) && c.TimeLimit > 0) {
    whole += " -timer " + NumberText(c.TimeLimit);
  }
  if (c.FastMonsters) whole += " -fast";
  if (c.TurboPercent != TurboNormal) whole += " -turbo " + NumberText(c.TurboPercent);
  if (s.NetworkType == NetworkModem && c.ModemAction == ModemDial) {
    if (s.CallWaiting == CallWaitingNever) whole += " -dial " + c.DialNumber;
    if (s.CallWaiting == CallWaitingAlways) whole += " -dial *70," + c.DialNumber;
  }
  if (s.NetworkType == NetworkModem && c.ModemAction == ModemAnswer) whole += " -answer";
  // Two appends, not " " + text: GCC 12 warns falsely (-Wrestrict) on the latter.
  for (int k = 2; k <= 5; ++k) {
    // An empty argument still adds this blank; the ones left at the end are removed after the
    // loop.
    whole += ' ';
    whole += CommandSafeText(dos::ParamStr(k));
  }
  RemoveTrailingBlanks(whole);
  String255& line = LaunchOutput.CommandLine;
  line = whole;
  // The cut may end on a blank.
  while (!line.Empty() && line.At(line.Length()) == ' ') line.Truncate(line.Length() - 1);

  // Exactly 80 characters still pass; 81 do not.
  if (line.Length() <= LongCommandLength) return;
  if (s.DoomVersion == DoomV11 || s.DoomVersion == DoomV12) {
    ShowLongCommandWarning();
  } else if (s.DoomVersion == DoomV1666) {
    // Replaces LaunchOutput.CommandLine with the short form, so nothing may be appended to the
    // line after this.
    MoveSwitchesToResponseFile(whole);
  }
}
