#pragma once
// The wizard steps that work with WAD, DEH and saved-game files. The wizard
// calls a step only while its run condition holds; each step does its own
// going back (GoBackTo) on Esc.

// Fills the browsers' file list with the WAD directory when the DEH step
// will not run (called by the deathmatch-rules step on every pass).
void PrepareWadList();

void RunDehStep();
void RunExternalWadStep();
void RunAutoWarpStep();
void RunSavedGameStep();
void RunMoreWadsStep();
