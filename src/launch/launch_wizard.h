#pragma once
// The STARTUP mode: the launch questions, then DOOMTMP.BAT.

[[noreturn]] void LaunchWizard();
