#pragma once
// The warning for a command line that DOOM before v1.666 may not take: a
// falling tone, the text and the command, then a wait for Enter.

void ShowLongCommandWarning();
