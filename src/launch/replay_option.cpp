/*
 * Adds the replay item to a question's menu, runs the menu and ends the program if that item is
 * chosen. ReplayState leaves ReplayOffered after the first such menu, which is what withholds the
 * item from later ones.
 */
#include "launch/replay_option.h"

#include <cstdint>

#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "platform/bios/screen.h"
#include "platform/dos/program.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/menu_request.h"

namespace {

// The replay item's position, 0 when it is not offered.
std::int16_t OfferReplay(bool always) {
  if (!always && WizardState.ReplayState != ReplayOffered) return 0;
  return AddMenuItem("Replay last options");
}

}  // namespace

void RunMenuOfferingReplay(bool always) {
  const std::int16_t replayItem = OfferReplay(always);
  RunMenu();
  // The test for 0 keeps a menu without the item from matching a MenuChoice of 0.
  WizardState.ReplayState =
      (replayItem != 0 && MenuRequest.MenuChoice == replayItem) ? ReplayChosen : ReplayAnswered;
  ExitIfReplay();
}

void ExitIfReplay() {
  if (WizardState.ReplayState != ReplayChosen) return;
  dos::TextBackground(0);
  dos::TextColor(15);
  dos::ClrScr();
  dos::Halt(0);
}
