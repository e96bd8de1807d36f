// Stand-ins until the WAD, DEH and saved-game steps are built: each passes
// over its question.
#include "launch/wad_steps.h"

void PrepareWadList() {}
void RunDehStep() {}
void RunExternalWadStep() {}
void RunAutoWarpStep() {}
void RunSavedGameStep() {}
void RunMoreWadsStep() {}
