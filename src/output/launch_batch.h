#pragma once
// DOOMTMP.BAT: echoes the choices, changes to DOOM's drive and directory and
// runs the command line. The driver batch file calls it after the program ends.

// Clears the screen and writes doomtmp.bat in the current directory.
void WriteLaunchBatch();
