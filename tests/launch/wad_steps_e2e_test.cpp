// The patch step runs DEHACKED.EXE, a host program here, with the patch.
#include <string>

#include "common/settings.h"
#include "launch/wizard_steps.h"
#include "platform/terminal/headless_backend.h"
#include "support/stand_in.h"
#include "wizard_walk.h"

namespace wizard_test {
namespace {

TEST_F(PatchStepTest, DehackedInDoomDirIsRunWithThePatch) {
  test::WriteStandIn(dir_.Path() / "DOOM" / "dehacked.exe",
                     "echo \"$@\" > \"$(dirname \"$0\")/ran.txt\"");
  Settings.DoomDir = dir_.Dos() + "\\DOOM";
  Pick(2);  // Load A DEH File
  Pick(2);  // FAST.DEH
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepEpisode);
  EXPECT_EQ(dir_.Read("DOOM/ran.txt"),
            "-load " + (dir_.Path() / "DEH" / "FAST.DEH").string() + "\n");
}

}  // namespace
}  // namespace wizard_test
