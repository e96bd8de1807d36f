#pragma once
// DOS DOOM's files under the names DOS gives them: its programs, its game
// WADs and its saved games. Whatever looks for one of DOOM's files by name
// takes the name from here.

#include <array>
#include <string>
#include <string_view>

// A program of DOS DOOM: its file, and the command a batch file runs it by.
struct DosProgram {
  std::string_view File;
  std::string_view Command;
};

inline constexpr DosProgram DoomProgram{"DOOM.EXE", "doom"};
inline constexpr DosProgram Doom2Program{"DOOM2.EXE", "doom2"};
// DOOM's network drivers: they connect the players, then start DOOM.
inline constexpr DosProgram SerialDriver{"SERSETUP.EXE", "sersetup"};
inline constexpr DosProgram IpxDriver{"IPXSETUP.EXE", "ipxsetup"};

// The game WADs: DOOM, DOOM II, and DOOM1.WAD, DOOM's shareware episode.
inline constexpr std::string_view DoomWadFile = "DOOM.WAD";
inline constexpr std::string_view Doom2WadFile = "DOOM2.WAD";
inline constexpr std::string_view SharewareWadFile = "DOOM1.WAD";

// The files that make a folder a DOS DOOM folder.
inline constexpr std::array<std::string_view, 5> DoomFolderFiles{
    DoomProgram.File, Doom2Program.File, DoomWadFile, Doom2WadFile, SharewareWadFile};

// True when a DOS path ("C:\DOOM\IPXSETUP.EXE", "ipxsetup") names the
// program: its last part, without extension, in any letter case.
bool NamesProgram(std::string_view dosPath, const DosProgram& program);

// DOOM's saved game of slot 0..5, as DOOM writes the name: "doomsav3.dsg".
inline constexpr std::string_view SavedGamePrefix = "doomsav";
inline constexpr std::string_view SavedGameExtension = ".dsg";
std::string SavedGameFile(int slot);
