#pragma once
// Folders the whole-run benchmarks start the program in: a configured DOOM
// folder, folders of many entries, a copy of the program with or without its
// configuration beside it, and the environment of a user's terminal.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "peer.h"

namespace bench {

namespace fs = std::filesystem;

// C:\ and the host path in upper case, as the program names a host folder.
inline std::string DosFolder(const fs::path& dir) {
  std::string dos = "C:";
  for (const char c : dir.string()) {
    dos += c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return dos;
}

// A QUARVEL.CFG that goes straight to the first launch question (never a
// network game, DOOM v1.666, load once) with its DOOM folder `doomDir`.
inline void WriteConfig(const fs::path& where, const std::string& doomDir) {
  std::string cfg(558, '\0');
  auto text = [&cfg](std::size_t at, const std::string& value) {
    cfg[at] = static_cast<char>(value.size());
    cfg.replace(at + 1, value.size(), value);
  };
  cfg[0] = 5;
  cfg[1] = 1;
  cfg[23] = 1;
  text(24, "C:\\WADS");
  text(448, doomDir);
  cfg[494] = 3;
  cfg[496] = 1;
  cfg[497] = 1;
  const char colours[9] = {0x10, 0x17, 0x20, 0x0F, 0x1F, 0x20, 0x2F, 0x0C, 0x00};
  cfg.replace(548, 9, colours, 9);
  std::ofstream(where / "QUARVEL.CFG", std::ios::binary) << cfg;
}

// An IWAD of one empty level, E1M1: enough for DOOM.WAD to make a DOOM folder.
inline void WriteIwad(const fs::path& file) {
  std::string wad("IWAD\x01\0\0\0\x0c\0\0\0", 12);
  wad += std::string("\x0c\0\0\0\0\0\0\0E1M1\0\0\0\0", 16);
  std::ofstream(file, std::ios::binary) << wad;
}

// `count` empty files in `dir`, named as downloads are.
inline void FillFolder(const fs::path& dir, int count) {
  fs::create_directories(dir);
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%06d.wad", i);
    MakeEmptyFile(dir.string(), name);
  }
}

// A DOOM folder (DOOM.WAD, a DOOM.EXE and QUARVEL.CFG) at `dir`.
inline void MakeDoomFolder(const fs::path& dir) {
  fs::create_directories(dir);
  WriteIwad(dir / "DOOM.WAD");
  std::ofstream(dir / "DOOM.EXE") << "#!/bin/sh\n";
  fs::permissions(dir / "DOOM.EXE", fs::perms::owner_all, fs::perm_options::add);
  WriteConfig(dir, DosFolder(dir));
}

// The environment of a user's terminal, with HOME at `home` and the program's
// own folder `bin` first along PATH; no XDG folder set.
inline Env UserEnv(const fs::path& home, const fs::path& bin) {
  return {{"HOME", home.string()},
          {"PATH", bin.string() + ":/usr/local/bin:/usr/bin:/bin:/usr/games"},
          {"TERM", "xterm-256color"},
          {"LC_ALL", "C.UTF-8"},
          {"ESCDELAY", "25"},
          {"-XDG_CONFIG_HOME", ""},
          {"-XDG_DATA_HOME", ""},
          {"-XDG_CACHE_HOME", ""},
          {"-COLORTERM", ""},
          {"-DOOMWADDIR", ""},
          {"-DOOMWADPATH", ""}};
}

// A copy of the program in `bin`, as an installed one is: its own file.
inline fs::path InstallCopy(const fs::path& bin) {
  fs::create_directories(bin);
  const fs::path copy = bin / "quarvel";
  fs::copy_file(QUARVEL_BINARY, copy, fs::copy_options::overwrite_existing);
  return copy;
}

}  // namespace bench
