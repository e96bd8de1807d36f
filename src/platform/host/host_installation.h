#pragma once
// What the host start made of the DOOM installation, for the program to
// tell the player: the host's side of it, which a DOS program can not see.

#include <string>
#include <vector>

namespace dos {

struct HostInstallation {
  // The program runs in Quarvel's own DOOM folder (Q:\DOOM), whose DOOM.EXE
  // and WADs are links to what the host holds, not a DOOM of the player's.
  bool inLinkFolder = false;
  // What the host lacks for a game (an engine, an IWAD): where Quarvel
  // looked and what to install, as lines for the screen; empty when nothing.
  std::vector<std::string> missing;
};

const HostInstallation& CurrentHostInstallation();
void SetHostInstallation(HostInstallation installation);
void ResetHostInstallation();

}  // namespace dos
