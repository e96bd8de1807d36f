// The connection questions: network type, IPX port and players, COM port.
#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "launch/replay_option.h"
#include "launch/text_field_panel.h"
#include "launch/wizard_steps.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

// The item position becomes the network code, so the item order must match the codes. Esc leaves
// NetworkType unchanged, which keeps the run condition of this step true.
void RunNetworkTypeStep() {
  MenuRequest.HeadLine = "What type of Network play do you want to use?";
  MenuRequest.FootLine1 = "If you want to play by yourself, just select anything.";
  SetMenuItems({"Telephone Modem Play", "Null-Modem Play", "IPX Network Play"});
  // Does not return when replay is chosen, so the code below sees a real answer or Esc.
  RunMenuOfferingReplay(true);
  if (MenuRequest.MenuEscaped) {
    GoBackFrom(StepNetworkType);
    return;
  }
  Settings.NetworkType = MenuRequest.MenuChoice;
}

void RunIpxPortStep() {
  DrawTextFieldPanel();
  EditLine("IPX Port Number", Settings.IpxPort, 22, 21, "", 0, 0, 0);
  // The run condition of this step is an empty port, so "0" marks the question as answered.
  if (Settings.IpxPort.Empty()) Settings.IpxPort = "0";
  if (LineEditor.EditExitCode == EditCancelled) GoBackFrom(StepIpxPort);
}

void RunIpxPlayersStep() {
  MenuRequest.HeadLine = "How many players are join you in your IPX Network?";
  SetMenuItems({"Two Players", "Three Players", "Four Players"});
  RunMenuOfferingReplay();
  // Item 1 means two players, so the count is the position plus one: item 3 stores 4.
  LaunchChoices.IpxPlayers = static_cast<std::int16_t>(MenuRequest.MenuChoice + 1);
  if (MenuRequest.MenuEscaped) {
    // Empty, so that the port question is asked again.
    Settings.IpxPort.Clear();
    GoBackFrom(StepIpxPlayers);
  }
}

void RunComPortStep() {
  MenuRequest.HeadLine = "Which COM Port are you using?";
  SetMenuItems({"COM 1", "COM 2", "COM 3", "COM 4"});
  RunMenuOfferingReplay();
  // Esc must not reach the assignment: ComPort keeps its asking value and the step can run again.
  if (MenuRequest.MenuEscaped) {
    GoBackFrom(StepComPort);
    return;
  }
  Settings.ComPort = MenuRequest.MenuChoice;
}
