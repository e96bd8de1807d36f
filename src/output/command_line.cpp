#include "output/command_line.h"

#include <algorithm>
#include <string_view>

#include "common/coded_values.h"
#include "common/engine_profile.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/batch_safe_text.h"
#include "output/long_command_warning.h"
#include "output/response_file.h"
#include "platform/program.h"

LaunchOutputRecord LaunchOutput;

namespace {

// DOOM v1.0 to v1.2 take at most this much of a command line.
constexpr std::size_t LongCommandLength = 80;

int UsedWadCount() {
  return std::clamp<int>(LaunchChoices.ExternalWadCount, 0, ExternalWadCapacity);
}

// The WAD browser pads names with blanks; DOOM wants the bare paths, and the
// batch file echoes them, so they are cleaned where they are kept.
void CleanExternalWadPaths() {
  for (int i = 1; i <= UsedWadCount(); ++i) {
    std::string path = BatchSafeText(LaunchChoices.ExternalWadList[i].View());
    std::erase(path, ' ');
    LaunchChoices.ExternalWadList[i] = path;
  }
}

std::string ProgramName(bool serial, bool ipx) {
  if (serial) return "sersetup";
  if (ipx) return "ipxsetup";
  return std::string(Engine().Command);
}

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

void RemoveTrailingBlanks(String255& text) {
  while (!text.Empty() && text.At(text.Length()) == ' ') text.Truncate(text.Length() - 1);
}

}  // namespace

std::string NumberText(std::int32_t value) { return std::to_string(value); }

void BuildCommandLine() {
  const auto& c = LaunchChoices;
  const auto& s = Settings;
  String255& line = LaunchOutput.CommandLine;

  CleanExternalWadPaths();

  const bool network = IsNetworkGame(c.GameType);
  const bool serial = network && IsSerialNetwork(s.NetworkType);
  const bool ipx = network && !IsSerialNetwork(s.NetworkType);
  const EngineProfile& game = Engine();
  const int doom2Map = MapNumber(c.Episode, c.MapChoice);

  line = ProgramName(serial, ipx);
  if (UsedWadCount() > 0) {
    line += " -file";
    for (int i = 1; i <= UsedWadCount(); ++i) line += " " + c.ExternalWadList[i];
  }
  if (c.MapChoice > 1 && s.DoomVersion < DoomV1666) line += " -devparm";
  if (c.MapChoice > 1 && game.HasEpisodes) {
    line += " -warp " + NumberText(c.Episode) + " " + NumberText(c.MapChoice);
  }
  if (c.MapChoice > 1 && !game.HasEpisodes) line += " -warp " + NumberText(doom2Map);
  if (serial) line += " -com" + NumberText(s.ComPort);
  if (ipx) {
    line += " -port " + BatchSafeText(s.IpxPort) + " -nodes " + NumberText(c.IpxPlayers);
  }
  if (c.MapChoice == 1 && c.GameType != GameNetworkSave && game.HasEpisodes) {
    line += " -episode " + NumberText(c.Episode);
  }
  if (c.MapChoice == 1 && !game.HasEpisodes && c.GameType != GameNetworkSave && c.Episode > 1) {
    line += " -warp " + NumberText(doom2Map);
  }
  line += GameSwitches();
  if (IsDeathmatch(c.GameType) && c.TimeLimit > 0) {
    line += " -timer " + NumberText(c.TimeLimit);
  }
  if (c.FastMonsters) line += " -fast";
  if (c.TurboPercent != TurboNormal) line += " -turbo " + NumberText(c.TurboPercent);
  if (s.NetworkType == NetworkModem && c.ModemAction == ModemDial) {
    if (s.CallWaiting == CallWaitingNever) line += " -dial " + BatchSafeText(c.DialNumber);
    if (s.CallWaiting == CallWaitingAlways) line += " -dial *70," + BatchSafeText(c.DialNumber);
  }
  if (s.NetworkType == NetworkModem && c.ModemAction == ModemAnswer) line += " -answer";
  for (int k = 2; k <= 5; ++k) line += " " + BatchSafeText(dos::ParamStr(k));
  RemoveTrailingBlanks(line);

  if (line.Length() <= LongCommandLength) return;
  if (s.DoomVersion == DoomV11 || s.DoomVersion == DoomV12) {
    ShowLongCommandWarning();
  } else if (s.DoomVersion == DoomV1666) {
    MoveSwitchesToResponseFile();
  }
}
