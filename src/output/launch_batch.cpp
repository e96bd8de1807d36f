/*
 * Writes the batch file that shows the player what was chosen and then starts the game.
 * LaunchBatchLines collects all lines in memory, with AddGameLines and AddMapLines filling in
 * their parts, and WriteLaunchBatch puts them into the file in that order. BuildCommandLine must
 * have run before, since the command is taken from LaunchOutput.CommandLine. Texts from the player
 * or the settings pass through BatchSafeText, because the command interpreter reads every line.
 */
#include "output/launch_batch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/batch_safe_text.h"
#include "common/launch_batch_file.h"
#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "doom/game_profile.h"
#include "output/command_line.h"
#include "platform/bios/screen.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"

namespace {

// The two texts for playing alone carry their own "echo" because AddGameLines uses them as a whole
// line; the others follow the word "playing" in a line that already has one.
std::string GameText() {
  switch (LaunchChoices.GameType) {
    case GameCooperative:
      return "Cooperative";
    case GameCooperativeRespawn:
      return "Cooperative with Respawn";
    case GameDeathmatchMonsters:
      return "Death Match With Monsters";
    case GameDeathmatchNoMonsters:
      return "Death Match With No Monsters";
    case GameDeathmatchRespawn:
      return "Death Match With Respawn";
    case GameNetworkSave:
      return "Save Game #" + NumberText(LaunchChoices.SaveSlot);
    case GameAlone:
      return "echo To play by yourself";
    case GameAloneRespawn:
      return "echo To play by yourself with Respawn";
    default:
      return "";
  }
}

void AddGameLines(std::vector<std::string>& lines) {
  const auto& c = LaunchChoices;
  const auto& s = Settings;
  // NetworkType may still hold a setting when nobody else plays, so the game type decides before
  // it is looked at.
  if (!IsNetworkGame(c.GameType)) {
    lines.push_back(GameText());
    return;
  }
  const std::string port = NumberText(s.ComPort);
  switch (s.NetworkType) {
    case NetworkModem:
      lines.push_back("echo Phone Modem Play on Com Port " + port + " playing " + GameText());
      break;
    case NetworkNullModem:
      lines.push_back("echo Null-Modem Play on Com Port " + port + " playing " + GameText());
      break;
    case NetworkIpx:
      lines.push_back("echo IPX Network Play Using Port # " + BatchSafeText(s.IpxPort) + " with " +
                      NumberText(c.IpxPlayers) + " Players");
      lines.push_back("echo Playing " + GameText());
      break;
    default:
      break;
  }
}

// A saved network game gets none of these lines, neither map and skill nor fast monsters and
// turbo.
void AddMapLines(std::vector<std::string>& lines) {
  const auto& c = LaunchChoices;
  if (c.GameType == GameNetworkSave) return;
  std::string map = "echo " + LevelName(InstalledGame(), c.Episode, c.MapChoice);
  // Deathmatch without monsters is started without -skill, so no skill level is shown for it.
  if (c.GameType != GameDeathmatchNoMonsters) map += " on Skill Level " + NumberText(c.Skill);
  lines.push_back(map);
  if (c.FastMonsters) lines.push_back("echo Monsters are in FAST mode");
  if (c.TurboPercent != TurboNormal) {
    // "%%": a DOS shell drops a lone '%'.
    lines.push_back("echo You are moving " + NumberText(c.TurboPercent) + "%% of normal speed.");
  }
}

std::vector<std::string> LaunchBatchLines() {
  const auto& c = LaunchChoices;
  const auto& s = Settings;
  // Cleaned once and used twice, so the command echoed near the top is the same text that runs in
  // the last line.
  const std::string command = BatchSafeText(LaunchOutput.CommandLine);
  const int wadCount = std::clamp<int>(c.ExternalWadCount, 0, ExternalWadCapacity);

  std::vector<std::string> lines = {
      "echo off", "cls", "echo Command Line: ", "echo " + command, "echo.", "echo You Choose:"};
  AddGameLines(lines);
  if (c.DmRules == DmRulesRespawningItems)
    lines.push_back("echo Using Death Match v2.0 Rules - Respawning Items");
  // The same test that adds -timer to the command, so the limit is shown exactly when DOOM is
  // given one.
  if (IsDeathmatch(c.GameType) && c.TimeLimit > 0) {
    lines.push_back("echo Limiting Each Game to " + NumberText(c.TimeLimit) + " number of minutes");
  }
  if (wadCount > 0) {
    lines.push_back(wadCount > 1 ? "echo Loading External Wads" : "echo Loading External Wad");
    for (int i = 1; i <= wadCount; ++i) {
      lines.push_back("echo " + BatchSafeText(c.ExternalWadList[i]));
    }
  }
  AddMapLines(lines);
  // These conditions mirror those for -dial and -answer in BuildCommandLine; change both together,
  // or the screen will tell something other than what the command does.
  if (s.NetworkType == NetworkModem && c.ModemAction == ModemDial) {
    if (s.CallWaiting == CallWaitingNever)
      lines.push_back("echo Dialing " + BatchSafeText(c.DialNumber));
    if (s.CallWaiting == CallWaitingAlways) {
      lines.push_back("echo Dialing " + BatchSafeText(c.DialNumber) +
                      " and Disabling Call Waiting");
    }
  }
  if (s.NetworkType == NetworkModem && c.ModemAction == ModemAnswer)
    lines.push_back("echo Answering Phone");
  // The first two characters are the drive: "C:\DOOM" gives the line "C:" and then "CD C:\DOOM".
  // Both are needed, since CD alone does not change the current drive.
  const std::string doomDir = BatchSafeText(s.DoomDir);
  // The command comes last, after the change of directory, so DOOM starts in its own directory and
  // the echoed lines appear before it.
  lines.insert(lines.end(),
               {"echo.", "echo Happy Dooming!", doomDir.substr(0, 2), "CD " + doomDir, command});
  return lines;
}

}  // namespace

void WriteLaunchBatch() {
  dos::ClrScr();
  // The lines are complete before the file is created, so building them never leaves a
  // half-written file open.
  const std::vector<std::string> lines = LaunchBatchLines();
  dos::File file;
  dos::CheckIo(dos::FileCreate(file, LaunchBatchName), "DOOMTMP.BAT");
  for (const std::string& line : lines) {
    dos::CheckIo(dos::FileWriteLine(file, line), "DOOMTMP.BAT");
  }
  // The close is checked like the writes, so an error reported only there is not passed over.
  dos::CheckIo(dos::FileClose(file), "DOOMTMP.BAT");
}
