// The run condition of every wizard step over the answers known so far.
#include "common/coded_values.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/wizard_steps.h"

namespace {

// The network type is a setting of its own and can say modem while the game is played alone, so
// the game type is tested too.
bool ModemGame() {
  return IsNetworkGame(LaunchChoices.GameType) && Settings.NetworkType == NetworkModem;
}

}  // namespace

// Reads the global records at the moment of the call, so the result for a step can change as soon
// as an earlier answer does.
bool StepRuns(int step) {
  const LaunchChoicesRecord& c = LaunchChoices;
  const ProgramSettings& s = Settings;
  switch (step) {
    case StepNetworkType:
      return s.NetworkType == NetworkAsk;
    case StepIpxPort:
      return s.NetworkType == NetworkIpx && s.IpxPort.Empty();
    case StepIpxPlayers:
      return s.NetworkType == NetworkIpx;
    case StepComPort:
      return IsSerialNetwork(s.NetworkType) && s.ComPort == ComPortAsk;
    case StepGameType:
    case StepDeathmatchRules:
      // The deathmatch-rules step counts as running even when it has nothing to ask, because it
      // also calls PrepareWadList.
      return true;
    case StepDehPatch:
      return s.HasFullEpisodes && !s.DehDir.Empty();
    case StepEpisode:
      return c.GameType != GameNetworkSave;
    case StepExternalWads:
    case StepAutoWarp:
      return c.Episode == EpisodeExternalWad;
    case StepMap:
      return c.GameType != GameNetworkSave && !c.AutoWarpFound;
    case StepSkill:
      // Two cases skip the step: a saved network game, and a deathmatch without monsters in a
      // version other than DoomV1666.
      return (c.GameType != GameDeathmatchNoMonsters && c.GameType != GameNetworkSave) ||
             (c.GameType == GameDeathmatchNoMonsters && s.DoomVersion == DoomV1666);
    case StepSavedGame:
      return c.GameType == GameNetworkSave;
    case StepMoreWads:
      // With DoomV1666 this needs HasFullEpisodes; with another version a saved network game is
      // enough.
      return c.GameType == GameNetworkSave && (s.HasFullEpisodes || s.DoomVersion != DoomV1666);
    case StepModemAction:
      return ModemGame();
    case StepPhoneBook:
      return c.ModemAction == ModemDial && ModemGame();
    case StepDialNumber:
      // Calls itself just one level deep, as the phone-book case makes no further call.
      return StepRuns(StepPhoneBook) && !WizardState.PhoneNumberPicked;
    case StepCallWaiting:
      return s.CallWaiting == CallWaitingAsk && c.ModemAction == ModemDial && ModemGame();
    default:
      return false;
  }
}

bool AsksDeathmatchRules() {
  return Settings.DoomVersion == DoomV1666 && IsDeathmatch(LaunchChoices.GameType);
}

// Names the step that settled the map. With AutoWarpFound set the map question does not run, so an
// external WAD gives StepAutoWarp and another episode gives StepEpisode.
std::int16_t MapQuestionStep() {
  if (StepRuns(StepMap)) return StepMap;
  return LaunchChoices.Episode == EpisodeExternalWad ? StepAutoWarp : StepEpisode;
}
