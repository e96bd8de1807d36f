/*
 * Assigns an empty record to each state global, so nothing answered, listed or drawn in one run
 * carries over into the next.
 */
#include "launch/program_state.h"

#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/startup.h"
#include "launch/wad_steps.h"
#include "output/command_line.h"
#include "setup/title_picture_state.h"
#include "ui/color_scheme.h"
#include "ui/line_editor.h"
#include "ui/menu_request.h"
#include "ui/screen_layer.h"

void ResetProgramState() {
  Settings = {};
  LaunchChoices = {};
  WizardState = {};
  ColorScheme = {};
  MenuRequest = {};
  GlowState = {};
  ScreenLayer = {};
  LineEditor = {};
  LaunchOutput = {};
  FileListState = {};
  WadInfoTable = {};
  WadStepState = {};
  TitlePicture = {};
  // An empty table would hold null function pointers, and StartUp calls through it.
  StartUpModes = RealStartUpModes();
}
