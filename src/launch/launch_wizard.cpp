#include "launch/launch_wizard.h"

#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/wizard_steps.h"
#include "output/command_line.h"
#include "output/launch_batch.h"
#include "platform/bios/screen.h"
#include "platform/bios/speaker.h"
#include "platform/dos/program.h"
#include "ui/screen_layer.h"

namespace {

[[noreturn]] void FinishLaunch() {
  BuildCommandLine();
  WriteLaunchBatch();
  dos::Delay(100);
  SetCursor(CursorRestore);
  dos::TextColor(static_cast<std::uint8_t>(Settings.SavedTextAttr));
  dos::Halt(0);
}

}  // namespace

void LaunchWizard() {
  SetCursor(CursorHidden);
  dos::TextBackground(0);
  dos::TextColor(15);
  dos::ClrScr();
  DrawBanner();
  WizardState.WizardStep = FirstWizardStep;
  for (;;) {
    DrawBanner();
    if (WizardState.GoBack) {
      WizardState.GoBack = false;
      WizardState.WizardStep = WizardState.BackStep;
    }
    if (StepRuns(WizardState.WizardStep)) RunWizardStep(WizardState.WizardStep);
    // Past the last step only a going back can keep the walk alive; a step
    // number outside the table would otherwise never end the loop.
    if (WizardState.WizardStep >= LastWizardStep && !WizardState.GoBack) FinishLaunch();
    ++WizardState.WizardStep;
  }
}
