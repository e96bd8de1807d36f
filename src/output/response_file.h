#pragma once
// DOOM v1.666 reads its switches from a response file: writes them into
// DOOMREP.TXT in DoomDir, one piece a line, and shortens the command line to
// "<program> @<DoomDir>\doomrep.txt".

#include <string_view>

// `command` is the whole command, however long: DOOM reads a response file
// of any length, so none of it is cut.
void MoveSwitchesToResponseFile(std::string_view command);
