#pragma once
// The launch wizard's numbered steps. Each pass of the wizard runs at most one
// step, the one WizardState.WizardStep names, and only while its run
// condition holds. A step that wants to go back sets GoBack and BackStep
// (through GoBackTo); the next pass continues there.

#include <cstdint>

enum WizardStepNumber : std::int16_t {
  StepNetworkType = 1,
  StepIpxPort = 2,
  StepIpxPlayers = 3,
  StepComPort = 4,
  StepGameType = 5,
  StepDeathmatchRules = 6,
  StepDehPatch = 7,
  StepEpisode = 8,
  StepExternalWads = 9,
  StepAutoWarp = 10,
  StepMap = 11,
  StepSkill = 12,
  StepSavedGame = 13,
  StepMoreWads = 14,
  StepModemAction = 15,
  StepPhoneBook = 16,
  StepDialNumber = 17,
  StepCallWaiting = 18,
};
inline constexpr std::int16_t FirstWizardStep = StepNetworkType;
inline constexpr std::int16_t LastWizardStep = StepCallWaiting;

// The run condition of a step over the answers known so far; false for a
// number that names no step.
bool StepRuns(int step);

// The deathmatch-rules question applies (DOOM v1.666, a deathmatch game).
bool AsksDeathmatchRules();

// Where going back from behind the map question lands: the map question when
// it applies, else the episode question of an external WAD, else the episode.
std::int16_t MapQuestionStep();

// Runs the question of a step (without testing its run condition).
void RunWizardStep(int step);

// The next pass continues at this step.
void GoBackTo(std::int16_t step);
// Esc where no earlier question applies: the program ends without a launch.
[[noreturn]] void EndWithoutLaunch();

// The questions of the wizard's own steps.
void RunNetworkTypeStep();
void RunIpxPortStep();
void RunIpxPlayersStep();
void RunComPortStep();
void RunGameTypeStep();
void RunDeathmatchRulesStep();
void RunEpisodeStep();
void RunMapStep();
void RunSkillStep();
void RunModemActionStep();
void RunPhoneBookStep();
void RunDialNumberStep();
void RunCallWaitingStep();
