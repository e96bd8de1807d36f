#pragma once
// The DOOM installation the emulated PC holds on a host that keeps its games
// the Linux way, set up at the host start after the host configuration:
// - `doom` and `doom2` become host commands: the engine found on the host
//   with "-iwad" and that game's IWAD, unless the host configuration names
//   them or the start folder holds that game's own program (DOOM.EXE,
//   DOOM2.EXE). These entries are the one place that says which engine runs.
// - A start folder that holds none of DOOM's files under their DOS names nor
//   a QUARVEL.CFG, or that the user cannot write, is no DOOM folder: the
//   program then starts in Q:\DOOM, a folder of links that holds each IWAD
//   under the name DOS DOOM gives it (DOOM.WAD, DOOM1.WAD, DOOM2.WAD) and
//   the engine as DOOM.EXE and DOOM2.EXE. Quarvel's files are kept there too.

namespace dos {

void PrepareDoomInstallation();

// The game commands alone, for a run given its directory (the STARTUP run
// of DOOMRUN.BAT): the first run decided where the program runs, but the
// engines and IWADs found still say what plays there.
void LearnHostGames();

}  // namespace dos
