#pragma once
// The command that DOOMTMP.BAT runs: DOOM, DOOM II, SERSETUP or IPXSETUP with
// DOOM's switches, built from the launch choices.

#include <cstdint>
#include <string>

#include "platform/text/pstring.h"

struct LaunchOutputRecord {
  String255 CommandLine;
};
extern LaunchOutputRecord LaunchOutput;

// Decimal text without padding: 3 gives "3", -1 gives "-1".
std::string NumberText(std::int32_t value);

// Builds LaunchOutput.CommandLine from LaunchChoices, Settings and the
// program's arguments 2 to 5. Cleans the values DOOM takes as one argument
// in place (external WAD paths, number to dial, IPX port, DoomDir): no
// blanks, nothing CommandSafeText drops. A command over 80 characters gets the
// long-command warning (v1.0 to v1.2) or is moved into DOOMREP.TXT (v1.666).
void BuildCommandLine();
