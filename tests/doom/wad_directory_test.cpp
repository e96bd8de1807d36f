// The one WAD reader, over bytes: the header, the entries that are really
// there, lump names; and which game an IWAD holds, by its level names.
#include "doom/wad_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "doom/iwad_game.h"
#include "support/pwad_builder.h"

namespace {

// The span only views the string's memory, so the string must outlive it; a temporary lasts just
// to the end of the full expression.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes the value low byte first, as WAD headers store it: offset 4 holds the lump count and
// offset 8 the directory offset. The wad is a copy, so the caller's string stays intact.
std::string WithWord(std::string wad, std::size_t offset, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) wad[offset + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return wad;
}

TEST(WadDirectory, TheHeaderAndTheEntriesWithinTheFile) {
  const std::string wad = test::MakePwad({{"E1M1", ""}, {"things", "abcd"}, {"LONGNAME", "x"}});
  const WadHeader header = ReadWadHeader(Bytes(wad).first<WadHeaderSize>());
  EXPECT_EQ(header.Kind, WadKind::Pwad);
  EXPECT_EQ(header.LumpCount, 3U);
  ASSERT_EQ(EntriesWithin(header, wad.size()), 3U);
  const auto entry = [&](std::size_t i) {
    return Bytes(wad).subspan(header.DirectoryOffset + i * WadEntrySize).first<WadEntrySize>();
  };
  EXPECT_EQ(LumpName(entry(1)), "things");
  EXPECT_EQ(ReadWadEntry(entry(1)).Size, 4U);
  EXPECT_EQ(wad.substr(ReadWadEntry(entry(1)).Position, 4), "abcd");
  EXPECT_EQ(LumpName(entry(2)), "LONGNAME");
  // The comparison ignores case but needs the whole name, so "E1M" does not match "E1M1", while
  // LumpName gives the stored case back.
  EXPECT_TRUE(LumpNameIs(entry(1), "THINGS"));
  EXPECT_FALSE(LumpNameIs(entry(0), "E1M"));
  // Counts and offsets are not trusted: only what the file holds is read.
  EXPECT_EQ(EntriesWithin(header, wad.size() - 1), 2U);
  EXPECT_EQ(EntriesWithin({WadKind::Pwad, 0xFFFFFFFFU, header.DirectoryOffset}, wad.size()), 3U);
  // In 32 bits, 0xFFFFFFF0 plus three 16-byte entries would wrap to 0x20 and seem to fit, so the
  // check must not rely on such a sum.
  EXPECT_EQ(EntriesWithin({WadKind::Pwad, 3, 0xFFFFFFF0U}, wad.size()), 0U);
  EXPECT_EQ(ReadWadHeader(Bytes("JUNKJUNKJUNK").first<WadHeaderSize>()).Kind, WadKind::Other);
}

TEST(IwadGame, TheLevelNamesTellTheGameOfAnyBytes) {
  const std::string doom = test::MakeIwad({{"E1M1", ""}, {"THINGS", "x"}, {"E2M1", ""}});
  const std::string doom2 = test::MakeIwad({{"map01", ""}, {"MAP02", ""}});
  // Cutting 20 bytes removes the 16-byte entry of E2M1 and part of the one for THINGS. Only E1M1
  // is left, so the same IWAD then reads as shareware. An inflated lump count, by contrast,
  // changes nothing, as the entries present still count.
  const struct {
    const char* why;
    std::string bytes;
    IwadGame game;
    std::string_view dosName;
  } cases[] = {
      {"E1M1 and E2M1", doom, IwadGame::Doom, "DOOM.WAD"},
      {"E1M1 alone", test::MakeIwad({{"PLAYPAL", "x"}, {"E1M1", ""}}), IwadGame::DoomShareware,
       "DOOM1.WAD"},
      {"MAP01, in any case", doom2, IwadGame::Doom2, "DOOM2.WAD"},
      {"a PWAD", test::MakePwad({{"E1M1", ""}}), IwadGame::None, ""},
      {"no level", test::MakeIwad({{"E1M10", ""}}), IwadGame::None, ""},
      {"header cut short", doom.substr(0, 9), IwadGame::None, ""},
      {"directory beyond the end", WithWord(doom, 8, 0xFFFFFFF0U), IwadGame::None, ""},
      {"more lumps than bytes", WithWord(doom2, 4, 0x7FFFFFFFU), IwadGame::Doom2, "DOOM2.WAD"},
      {"directory cut short", doom.substr(0, doom.size() - 20), IwadGame::DoomShareware,
       "DOOM1.WAD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(IdentifyIwad(Bytes(c.bytes)), c.game);
    EXPECT_EQ(DosWadFile(IdentifyIwad(Bytes(c.bytes))), c.dosName);
  }
}

}  // namespace
