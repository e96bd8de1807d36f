#include "launch/program_state.h"

#include "launch/launch_choices.h"
#include "launch/settings.h"
#include "ui/color_scheme.h"
#include "ui/menu_request.h"

ProgramSettings Settings;
LaunchChoicesRecord LaunchChoices;
WizardStateRecord WizardState;
ColorSchemeRecord ColorScheme;
MenuRequestRecord MenuRequest;
GlowStateRecord GlowState;

void ResetProgramState() {
  Settings = {};
  LaunchChoices = {};
  WizardState = {};
  ColorScheme = {};
  MenuRequest = {};
  GlowState = {};
}
