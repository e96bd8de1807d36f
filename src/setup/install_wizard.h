#pragma once
// The installation: finds DOOM, asks the machine's set-up, writes QUARVEL.CFG.

// Every path ends the program: 200 after a completed install, after the
// missing-WAD message and after the old-version explanation.
[[noreturn]] void RunInstallWizard();

// Clears the screen and draws the install banner.
void ShowInstallBanner();
// Recomputes DriveMask from the drive table: A..P in the first word, Q..X in the second.
void ProbeDrives();
