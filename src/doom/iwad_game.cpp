/*
 * Tells a WAD's game by passing its directory entries one by one to IwadLevels, whose flags are
 * only ever set, so the order of entries does not matter.
 */
#include "doom/iwad_game.h"

#include "doom/dos_files.h"

void IwadLevels::See(std::span<const std::uint8_t, WadEntrySize> entry) {
  e1m1_ = e1m1_ || LumpNameIs(entry, "E1M1");
  e2m1_ = e2m1_ || LumpNameIs(entry, "E2M1");
  map01_ = map01_ || LumpNameIs(entry, "MAP01");
  freedoom_ = freedoom_ || LumpNameIs(entry, "FREEDOOM");
  freedm_ = freedm_ || LumpNameIs(entry, "FREEDM");
}

IwadLumps IwadLevels::Lumps() const { return {Game(), freedoom_, freedm_}; }

IwadGame IwadLevels::Game() const {
  // E1M1 outranks MAP01 when both were seen; E2M1 without E1M1 counts for nothing.
  if (e1m1_) return e2m1_ ? IwadGame::Doom : IwadGame::DoomShareware;
  return map01_ ? IwadGame::Doom2 : IwadGame::None;
}

IwadGame IdentifyIwad(std::span<const std::uint8_t> wad) {
  if (wad.size() < WadHeaderSize) return IwadGame::None;
  const WadHeader header = ReadWadHeader(wad.first<WadHeaderSize>());
  if (header.Kind != WadKind::Iwad) return IwadGame::None;
  // Cut to the whole entries present, which keeps subspan in bounds: 50 bytes with the directory
  // at 12 give at most (50 - 12) / 16 = 2.
  const std::uint64_t count = EntriesWithin(header, wad.size());
  IwadLevels levels;
  for (std::uint64_t i = 0; i < count; ++i) {
    levels.See(wad.subspan(header.DirectoryOffset + i * WadEntrySize).first<WadEntrySize>());
  }
  return levels.Game();
}

std::string_view DosWadFile(IwadGame game) {
  switch (game) {
    case IwadGame::Doom:
      return DoomWadFile;
    case IwadGame::DoomShareware:
      return SharewareWadFile;
    case IwadGame::Doom2:
      return Doom2WadFile;
    case IwadGame::None:
      break;
  }
  return {};
}
