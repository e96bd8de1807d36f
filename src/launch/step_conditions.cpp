// The run condition of every wizard step over the answers known so far.
#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/wizard_steps.h"

namespace {

bool IsDeathmatch(std::int16_t gameType) { return gameType >= 3 && gameType <= 5; }

bool ModemGame() { return LaunchChoices.GameType < 7 && Settings.NetworkType == 1; }

}  // namespace

bool StepRuns(int step) {
  const LaunchChoicesRecord& c = LaunchChoices;
  const ProgramSettings& s = Settings;
  switch (step) {
    case StepNetworkType:
      return s.NetworkType == 4;
    case StepIpxPort:
      return s.NetworkType == 3 && s.IpxPort.Empty();
    case StepIpxPlayers:
      return s.NetworkType == 3;
    case StepComPort:
      return s.NetworkType < 3 && s.ComPort == 5;
    case StepGameType:
    case StepDeathmatchRules:
      return true;
    case StepDehPatch:
      return s.HasFullEpisodes && !s.DehDir.Empty();
    case StepEpisode:
      return c.GameType != 6;
    case StepExternalWads:
    case StepAutoWarp:
      return c.Episode == 4;
    case StepMap:
      return c.GameType != 6 && !c.AutoWarpFound;
    case StepSkill:
      return (c.GameType != 4 && c.GameType != 6) || (c.GameType == 4 && s.DoomVersion == 3);
    case StepSavedGame:
      return c.GameType == 6;
    case StepMoreWads:
      return c.GameType == 6 && (s.HasFullEpisodes || s.DoomVersion != 3);
    case StepModemAction:
      return ModemGame();
    case StepPhoneBook:
      return c.ModemAction == 1 && ModemGame();
    case StepDialNumber:
      return StepRuns(StepPhoneBook) && !WizardState.PhoneNumberPicked;
    case StepCallWaiting:
      return s.CallWaiting == 3 && c.ModemAction == 1 && ModemGame();
    default:
      return false;
  }
}

bool AsksDeathmatchRules() {
  return Settings.DoomVersion == 3 && IsDeathmatch(LaunchChoices.GameType);
}

std::int16_t MapQuestionStep() {
  if (StepRuns(StepMap)) return StepMap;
  return LaunchChoices.Episode == 4 ? StepAutoWarp : StepEpisode;
}
