#include "launch/replay_option.h"

#include "launch/launch_choices.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "ui/menu_items.h"
#include "ui/menu_request.h"

std::int16_t OfferReplay(bool always) {
  if (!always && WizardState.ReplayState != 0) return 0;
  return AddMenuItem("Replay last options");
}

void SettleReplay(std::int16_t replayItem) {
  WizardState.ReplayState = (replayItem != 0 && MenuRequest.MenuChoice == replayItem) ? 2 : 1;
  ExitIfReplay();
}

void ExitIfReplay() {
  if (WizardState.ReplayState != 2) return;
  dos::TextBackground(0);
  dos::TextColor(15);
  dos::ClrScr();
  dos::Halt(0);
}
