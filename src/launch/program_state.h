#pragma once
// All of the program's state lives in a few named records; this puts every
// one of them back to its start value (tests call it between runs). The
// test StateResets fails for a record this leaves out.

void ResetProgramState();
