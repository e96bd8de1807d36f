// Where the engines keep saves, as measured with Chocolate Doom 3.0, Crispy
// Doom 5.12, Woof 10.5 and dsda-doom 0.25 on Freedoom's IWADs under other names.
#include "doom/engine_saves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(EngineSaveFacts, TheGamesSaveFolderIsNamedByWhatTheIwadIs) {
  const struct {
    IwadIdentity iwad;
    const char* folder;
  } cases[] = {
      {{"DOOM.WAD", false, false, false}, "doom.wad"},
      {{"doom1.wad", false, false, false}, "doom.wad"},  // the shareware episode shares it
      {{"Plutonia.WAD", true, true, false}, "plutonia.wad"},
      {{"tnt.wad", true, false, false}, "tnt.wad"},
      {{"mygame.wad", true, false, false}, "doom2.wad"},  // by its first level
      {{"mygame.wad", false, false, false}, "doom.wad"},
      {{"mygame.wad", true, true, false}, "freedoom2.wad"},
      {{"DOOM.WAD", false, true, false}, "freedoom1.wad"},
      {{"doom1.wad", false, true, false}, "freedoom1.wad"},
      {{"freedm.wad", true, true, true}, "freedm.wad"},
      {{"DOOM2.WAD", false, false, false}, "doom2.wad"},  // the name wins over the levels
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveNameOfIwad(c.iwad), c.folder) << c.iwad.FileName;
  }
  EXPECT_EQ(IwadFileFolder("Plutonia.WAD"), "plutonia");
  EXPECT_EQ(IwadFileFolder("freedoom2.wad"), "freedoom2");
  EXPECT_EQ(IwadFileFolder("doom"), "doom");
}

TEST(EngineSaveFacts, FamiliesAndTheirSlotFiles) {
  ASSERT_NE(EngineSavesOf("chocolate-doom"), nullptr);
  EXPECT_EQ(SaveFileName(*EngineSavesOf("crispy-doom"), 3), "doomsav3.dsg");
  EXPECT_EQ(SaveFileName(*EngineSavesOf("woof"), 0), "woofsav0.dsg");
  EXPECT_EQ(SaveFileName(*EngineSavesOf("dsda-doom"), 5), "dsda-doom-savegame5.dsg");
  EXPECT_EQ(EngineSavesOf("gzdoom"), nullptr);
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The head of a Woof save: description, version, five bytes of game, the
// checksum, then the WADs it was saved with.
std::string WoofHead(const std::string& wads) {
  std::string head = "BASE ONE";
  head.resize(24, '\0');
  head += "Woof 6.0.0";
  head.resize(40, '\0');
  head += std::string("\xdd\x00\x02\x01\x03", 5) + std::string(8, '\x5a');
  return head + wads;
}

TEST(EngineSaveFacts, ASharedFolderFileNamesItsIwad) {
  const EngineSaves& woof = *EngineSavesOf("woof");
  EXPECT_EQ(SavedIwadPath(woof, Bytes(WoofHead(std::string("/usr/share/games/doom/freedoom2.wad\n"
                                                           "/home/me/e1.wad\n\0",
                                                           54)))),
            "/usr/share/games/doom/freedoom2.wad");
  EXPECT_EQ(SavedIwadPath(woof, Bytes(WoofHead(std::string("iw/mygame.wad\n\0\1", 16)))),
            "iw/mygame.wad");
  // Another format, a cut file, or a folder that is one game's: no IWAD is named.
  std::string vanilla = WoofHead("x.wad\n");
  vanilla.replace(24, 4, "vers");
  EXPECT_EQ(SavedIwadPath(woof, Bytes(vanilla)), "");
  EXPECT_EQ(SavedIwadPath(woof, Bytes(WoofHead("cut-off.w"))), "");
  EXPECT_EQ(SavedIwadPath(*EngineSavesOf("chocolate-doom"), Bytes(WoofHead("x.wad\n"))), "");
}

}  // namespace
