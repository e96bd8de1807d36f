// The games installed on the host: which game an IWAD holds (by its level
// names, safely on any bytes), which engine and which IWADs are taken.
#include "platform/host/host_games.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/pwad_builder.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

// Two episodes mark the registered game: an E2M1 beside E1M1 gives Doom, while E1M1 alone gives
// DoomShareware.
const std::string Doom = test::MakeIwad({{"E1M1", ""}, {"THINGS", "x"}, {"E2M1", ""}});
const std::string Shareware = test::MakeIwad({{"PLAYPAL", "x"}, {"E1M1", ""}});
const std::string Doom2 = test::MakeIwad({{"map01", ""}, {"MAP02", ""}});

// Overwrites four bytes at the offset, low byte first as WAD headers store them: offset 4 is the
// lump count, 8 the directory's position. 0x7FFFFFFF goes in as FF FF FF 7F. The WAD comes by
// value, so the shared constants stay whole for the other cases.
std::string WithWord(std::string wad, std::size_t offset, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) wad[offset + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return wad;
}

TEST(IwadGame, TheLevelNamesTellTheGameAndAnyBytesAreSafe) {
  const test::TempDir dir;
  // A bad header need not mean None: what can still be read counts. A directory entry takes 16
  // bytes, so cutting 20 off the end loses E2M1 and part of THINGS, and the E1M1 left over reads
  // as shareware. E1M10 must not pass for E1M1.
  const struct {
    const char* why;
    std::string bytes;
    IwadGame game;
  } cases[] = {
      {"E1M1 and E2M1", Doom, IwadGame::Doom},
      {"E1M1 alone", Shareware, IwadGame::DoomShareware},
      {"MAP01, in any case", Doom2, IwadGame::Doom2},
      {"a PWAD", test::MakePwad({{"E1M1", ""}}), IwadGame::None},
      {"no level", test::MakeIwad({{"PLAYPAL", "x"}, {"E1M10", ""}}), IwadGame::None},
      {"empty", "", IwadGame::None},
      {"header cut short", Doom.substr(0, 9), IwadGame::None},
      {"directory beyond the end", WithWord(Doom, 8, 0xFFFFFFF0U), IwadGame::None},
      {"more lumps than bytes", WithWord(Doom2, 4, 0x7FFFFFFFU), IwadGame::Doom2},
      {"directory cut short", Doom.substr(0, Doom.size() - 20), IwadGame::DoomShareware},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    dir.Write("x.wad", c.bytes);
    EXPECT_EQ(dos::host::IwadGameOf((dir.Path() / "x.wad").string()), c.game);
  }
  // A path that cannot be read as a file, missing or a folder, gives None like any other non-IWAD.
  EXPECT_EQ(dos::host::IwadGameOf((dir.Path() / "missing.wad").string()), IwadGame::None);
  EXPECT_EQ(dos::host::IwadGameOf(dir.Path().string()), IwadGame::None);
}

TEST(HostGames, EnginesAreTakenInTheirOrderWhateverFolderHoldsThem) {
  const test::TempDir dir;
  test::WriteStandIn(dir.Path() / "a" / "crispy-doom", "");
  test::WriteStandIn(dir.Path() / "b" / "chocolate-doom", "");
  test::WriteStandIn(dir.Path() / "a" / "doom", "");
  // With crispy-doom gone, folder a must give doom and not this file, which cannot be run.
  dir.Write("a/prboom-plus", "not executable");
  const std::string a = (dir.Path() / "a").string();
  const std::string b = (dir.Path() / "b").string();
  // The engine's rank outweighs the folder's: chocolate-doom in b wins although a is listed first
  // and holds crispy-doom.
  EXPECT_EQ(dos::host::FindEngine({a, b}), b + "/chocolate-doom");
  EXPECT_EQ(dos::host::FindEngine({a}), a + "/crispy-doom");
  fs::remove(dir.Path() / "a" / "crispy-doom");
  EXPECT_EQ(dos::host::FindEngine({a}), a + "/doom");
  EXPECT_EQ(dos::host::FindEngine({(dir.Path() / "none").string()}), "");
}

TEST(HostGames, IwadsAreFoundByNameInAnyCaseAndToldApartByTheirLevels) {
  const test::TempDir dir;
  dir.Write("first/FreeDoom2.WAD", Doom2);
  dir.Write("first/readme.wad", Doom);  // not an IWAD name
  dir.Write("second/doom.wad", Doom2);  // a DOOM II IWAD under DOOM's name
  dir.Write("second/DOOM1.WAD", Shareware);
  dir.Write("second/freedoom1.wad", Doom);
  dir.Write("third/doom.wad", Doom);
  const std::string first = (dir.Path() / "first").string();
  const std::string second = (dir.Path() / "second").string();
  const std::string third = (dir.Path() / "third").string();

  // The start folder holds nothing, so the list is searched. The first folder fills doom2;
  // second/doom.wad is DOOM II by its levels and comes too late for that place. DOOM1.WAD then
  // fills doom, ahead of the full game in the third folder.
  const auto iwads = dos::host::FindIwads((dir.Path() / "empty").string(), {first, second, third});
  ASSERT_TRUE(iwads.doom2.has_value());
  EXPECT_EQ(iwads.doom2->path, first + "/FreeDoom2.WAD");
  ASSERT_TRUE(iwads.doom.has_value());
  // Within a folder the names keep their order: doom1.wad before freedoom1.wad.
  EXPECT_EQ(iwads.doom->path, second + "/DOOM1.WAD");
  EXPECT_EQ(iwads.doom->game, IwadGame::DoomShareware);
}

TEST(HostGames, AStartFolderWithAnIwadIsTheOnlyPlaceLookedAt) {
  const test::TempDir dir;
  dir.Write("here/freedoom2.wad", Doom2);
  dir.Write("system/doom.wad", Doom);
  const auto iwads =
      dos::host::FindIwads((dir.Path() / "here").string(), {(dir.Path() / "system").string()});
  // The system folder's doom.wad is not used to fill the gap, even though the start folder has no
  // DOOM of its own.
  EXPECT_FALSE(iwads.doom.has_value());
  ASSERT_TRUE(iwads.doom2.has_value());
  EXPECT_EQ(iwads.doom2->path, (dir.Path() / "here" / "freedoom2.wad").string());
}

}  // namespace
