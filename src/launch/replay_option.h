#pragma once
// "Replay last options": offered by the first question of a run only; choosing
// it ends the program at once with exit code 0, so the driver batch file runs
// the previous DOOMTMP.BAT again.

// Runs the menu with the replay item appended behind the MenuItemCount items
// already set, when no question has been answered yet (or always, for the
// network question), then ExitIfReplay; any other answer is left in
// MenuRequest.
void RunMenuOfferingReplay(bool always = false);

// Ends the program on a white-on-black cleared screen when replay was chosen.
void ExitIfReplay();
