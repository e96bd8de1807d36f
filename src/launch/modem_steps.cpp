// The telephone-modem questions: dial or answer, whom to call, call waiting.
#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "launch/text_field_panel.h"
#include "launch/wizard_steps.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/screen_layer.h"

void RunModemActionStep() {
  SetMenuItems({"Dial A Number", "Answer Phone", "Already Connected"});
  RunMenu();
  // Stored before the Esc test; the conditions of the later dialling steps read it.
  LaunchChoices.ModemAction = MenuRequest.MenuChoice;
  if (MenuRequest.MenuEscaped) GoBackFrom(StepModemAction);
}

// Packs the entries that have a number into a menu without gaps, keeping DialList in step with
// MenuItems. With only entries 2 and 5 filled, the items are 1, 2 and "Choose another number" as
// 3.
void RunPhoneBookStep() {
  WizardStateRecord& w = WizardState;
  // RunDialNumberStep runs only while this is false, so an empty phone book leads straight to
  // typing.
  w.PhoneNumberPicked = false;
  std::size_t n = 0;
  for (std::size_t i = 1; i <= 9; ++i) {
    const PhoneBookEntry& entry = Settings.PhoneBook[i];
    if (entry.Number.Empty()) continue;
    w.PhoneNumberPicked = true;
    // Raised before use because menu items and DialList are both filled from index 1.
    ++n;
    MenuRequest.MenuItems[n] = entry.Name;
    w.DialList[n] = entry.Number;
  }
  if (n == 0) return;  // nothing to pick from: the number is typed
  MenuRequest.MenuItems[n + 1] = "Choose another number";
  MenuRequest.MenuItemCount = static_cast<std::int16_t>(n + 1);
  MenuRequest.HeadLine = "Who do you want to call with DOOM?";
  RunMenu();
  if (MenuRequest.MenuEscaped) {
    GoBackFrom(StepPhoneBook);
    return;
  }
  const auto answer = static_cast<std::size_t>(MenuRequest.MenuChoice);
  if (answer >= 1 && answer <= n) {
    LaunchChoices.DialNumber = w.DialList[answer];
  } else {
    // The last item was chosen: clearing the flag set during the scan lets the typing step run
    // next.
    w.PhoneNumberPicked = false;
  }
}

void RunDialNumberStep() {
  SetCursor(CursorRestore);  // visible while the number is typed
  DrawTextFieldPanel();
  EditLine("Number to Dial", LaunchChoices.DialNumber, 22, 21, "", 0, 0, 0);
  // Hidden again before the Esc test, so that the cursor is off on both ways out.
  SetCursor(CursorHidden);
  if (LineEditor.EditExitCode == EditCancelled) GoBackFrom(StepDialNumber);
}

void RunCallWaitingStep() {
  MenuRequest.FootLine1 = "Disabling Call Waiting will auto-add a *70";
  SetMenuItems({"I Don't Have Call Waiting", "Disable Call Waiting"});
  RunMenu();
  // Returning before the assignment leaves CallWaiting at its asking value, so the question still
  // runs when the walk comes back to it.
  if (MenuRequest.MenuEscaped) {
    GoBackFrom(StepCallWaiting);
    return;
  }
  // For this launch only; the configuration keeps asking.
  Settings.CallWaiting = MenuRequest.MenuChoice;
}
