#pragma once
// "Replay last options": offered by the first question of a run only; choosing
// it ends the program at once with exit code 0, so the driver batch file runs
// the previous DOOMTMP.BAT again.

#include <cstdint>

// Appends the replay item behind the MenuItemCount items already set when no
// question has been answered yet (or always, for the network question).
// Returns its position, 0 when it was not offered.
std::int16_t OfferReplay(bool always = false);

// After the menu: notes whether the replay item was the answer, then
// ExitIfReplay.
void SettleReplay(std::int16_t replayItem);

// Ends the program on a white-on-black cleared screen when replay was chosen.
void ExitIfReplay();
