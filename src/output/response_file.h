#pragma once
// DOOM v1.666 reads its switches from a response file: writes them into
// DOOMREP.TXT in DoomDir, one piece a line, and shortens the command line to
// "<program> @<DoomDir>\doomrep.txt".

void MoveSwitchesToResponseFile();
