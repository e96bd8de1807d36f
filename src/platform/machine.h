#pragma once
// The emulated machine as a whole: a reset of every piece of its state to
// the power-on state, for tests.

namespace dos {

// Every piece of emulated state back to its start: screen, cursor, window,
// attribute 07h, BIOS data area, video mode 3, speaker log, end handlers,
// arguments, the file of the last failed write, headless key script, drive
// table (C: = /), host configuration, what the host start made of the DOOM
// installation, the host program's word on its own runs, the remembered
// host states. The test
// StateResets fails for state this leaves out.
void ResetMachine();

}  // namespace dos
