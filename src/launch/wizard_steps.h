#pragma once
// The launch wizard's numbered steps. Each pass of the wizard runs at most one
// step, the one WizardState.WizardStep names, and only while its run
// condition holds. A step left with Esc calls GoBackFrom, which sets GoBack
// and BackStep from the step table; the next pass continues there.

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

// Runs the question of a step (without testing its run condition).
void RunWizardStep(int step);

// Esc in `step`: the next pass continues where the step table says; where no
// earlier question applies the program ends without a launch.
void GoBackFrom(std::int16_t step);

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
