#pragma once
// The program's entry: defaults, configuration, colour file, then one of the
// four modes. Never returns; every path ends the program with an exit code.

[[noreturn]] void StartUp();

// Reads QUARVEL.CLR in HomeDir, one byte per colour slot from slot 1, into the
// ColorScheme and its SlotCount, as start-up does; a missing file changes
// nothing, a file error ends the program.
void LoadColorFile();

// The modes start-up hands over to, reached through this table so that a
// test can see which one was chosen and with which settings.
struct StartUpModesRecord {
  void (*InstallWizard)();
  void (*ColorEditor)();
  void (*LaunchWizard)();
};
extern StartUpModesRecord StartUpModes;
// The table pointing at the real modes.
StartUpModesRecord RealStartUpModes();
