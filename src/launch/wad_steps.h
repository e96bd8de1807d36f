#pragma once
// The wizard steps that work with WAD, DEH and saved-game files. The wizard
// calls a step only while its run condition holds; Esc in a step goes back
// where the step table says (GoBackFrom).

#include <cstdint>

#include "platform/text/pstring.h"

struct WadStepStateRecord {
  String255 ChosenDehFile;          // the patch picked for DEHACKED.EXE
  std::int16_t MoreWadsAnswer = 0;  // 2: another WAD
};
extern WadStepStateRecord WadStepState;

// Fills the browsers' file list with the WAD directory when the DEH step,
// which does so itself, will not run and the game takes external WADs
// (called by the deathmatch-rules step on every pass).
void PrepareWadList();

void RunDehStep();          // optional DeHackEd patch, run through DEHACKED.EXE
void RunExternalWadStep();  // external WADs picked through the WAD browser
void RunAutoWarpStep();     // episode, or a chosen WAD to search for its level
void RunSavedGameStep();    // the saved-game slot
void RunMoreWadsStep();     // external WADs for a saved network game
