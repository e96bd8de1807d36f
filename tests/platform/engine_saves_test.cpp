// The saved game a slot loads in DOOM's folder: looked up where the host
// engine of each of the folder's games keeps it, stand-ins in the engines'
// place, a home of the test's own.
#include "platform/host/engine_saves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/host_config_file.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/host/saved_game_path.h"
#include "platform/text/argument_words.h"
#include "support/harness.h"
#include "support/pwad_builder.h"
#include "support/scoped_env.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

std::string Save(const std::string& description) {
  std::string bytes = description;
  bytes.resize(64, '\0');
  return bytes;
}

// The description is padded or cut to 24 bytes and the version text padded up to offset 53, so the
// IWAD name starts at the same place whatever the description. A newline and a zero byte end the
// name, and filler follows.
std::string WoofSave(const std::string& description, const std::string& iwad) {
  std::string bytes = description;
  bytes.resize(24, '\0');
  bytes += "Woof 6.0.0";
  bytes.resize(53, '\0');
  return bytes + iwad + "\n" + std::string(1, '\0') + std::string(32, '\1');
}

class FolderSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    // The scripts are only looked up, not run for their output, so exiting is all they do. gzdoom
    // is here as an engine that exists but whose saves are not known.
    for (const char* engine : {"chocolate-doom", "crispy-doom", "woof", "dsda-doom", "gzdoom"}) {
      test::WriteStandIn(dir_.Path() / "bin" / engine, "exit 0");
    }
    // Debian's /usr/games/doom: a link to the engine.
    fs::create_symlink(dir_.Path() / "bin" / "woof", dir_.Path() / "bin" / "doom");
    // The WADs differ in their map names and in the FREEDOOM lump, so an IWAD can be told by its
    // contents as well as by its file name.
    dir_.Write("wads/freedoom1.wad",
               test::MakeIwad({{"E1M1", ""}, {"E2M1", ""}, {"FREEDOOM", ""}}));
    dir_.Write("wads/freedoom2.wad", test::MakeIwad({{"MAP01", ""}, {"FREEDOOM", ""}}));
    dir_.Write("wads/plutonia.wad", test::MakeIwad({{"MAP01", ""}}));
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  // DOOM's folder holds `files` (blank-separated); host.ini has `commands`.
  void Configure(const std::string& files, const std::string& commands) const {
    // The folder is emptied first, so files and saves of an earlier call cannot count. A save
    // inside the DOOM folder must therefore be placed after Configure.
    fs::remove_all(dir_.Path() / "doom");
    fs::create_directories(dir_.Path() / "doom");
    for (const auto& file : dos::SplitArguments(files)) {
      // Every file gets the same episode maps, DOOM2.WAD and the .EXE files too, so which game a
      // folder holds cannot be read from these contents.
      dir_.Write("doom/" + file, test::MakeIwad({{"E1M1", ""}, {"E2M1", ""}}));
    }
    dir_.Write("config/quarvel/host.ini", "[commands]\n" + commands);
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
  }
  [[nodiscard]] std::string Bin(const std::string& name) const {
    return (dir_.Path() / "bin" / name).string();
  }
  [[nodiscard]] std::string Wad(const std::string& name) const {
    return (dir_.Path() / "wads" / name).string();
  }
  // Writes a save `age` seconds old.
  void Place(const std::string& file, const std::string& bytes, int age = 0) const {
    dir_.Write(file, bytes);
    // The time is set explicitly because files written in quick succession could otherwise carry
    // equal times, leaving no newest one.
    fs::last_write_time(dir_.Path() / file,
                        fs::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  test::TempDir dir_;
  // Both overrides are built from dir_, so they must stay declared after it: members are
  // initialised in the order of declaration.
  test::ScopedEnv home_{"HOME", dir_.Path().string() + "/home"};
  test::ScopedEnv data_{"XDG_DATA_HOME", dir_.Path().string() + "/data"};
};

TEST_F(FolderSaves, EachFamilyIsReadWhereItKeepsItsSaves) {
  const struct {
    const char* what;
    std::string files;     // in DOOM's folder
    std::string commands;  // host.ini's
    std::string save;      // written beneath the test's folder
    int slot;
    std::string found;  // the slot's file beneath the test's folder; empty: none
  } cases[] = {
      {"chocolate-doom: per game, named by what the IWAD is", "DOOM.WAD",
       "doom = " + Bin("chocolate-doom") + " -iwad " + Wad("freedoom1.wad"),
       "data/chocolate-doom/savegames/freedoom1.wad/doomsav2.dsg", 2,
       "data/chocolate-doom/savegames/freedoom1.wad/doomsav2.dsg"},
      {"crispy-doom without -iwad: the folder's WAD", "DOOM.WAD", "doom = " + Bin("crispy-doom"),
       "data/crispy-doom/savegames/doom.wad/doomsav0.dsg", 0,
       "data/crispy-doom/savegames/doom.wad/doomsav0.dsg"},
      {"another slot is empty", "DOOM.WAD", "doom = " + Bin("crispy-doom"),
       "data/crispy-doom/savegames/doom.wad/doomsav0.dsg", 1, ""},
      {"-savedir, taken from DOOM's folder", "DOOM.WAD",
       "doom = " + Bin("chocolate-doom") + " -SaveDir saves", "doom/saves/doomsav4.dsg", 4,
       "doom/saves/doomsav4.dsg"},
      {"dsda-doom: per IWAD file", "DOOM2.WAD",
       "doom2 = " + Bin("dsda-doom") + " -iwad " + Wad("plutonia.wad"),
       "home/.dsda-doom/dsda_doom_data/plutonia/dsda-doom-savegame5.dsg", 5,
       "home/.dsda-doom/dsda_doom_data/plutonia/dsda-doom-savegame5.dsg"},
      {"woof through a link", "DOOM.WAD",
       "doom = " + Bin("doom") + " -iwad " + Wad("freedoom1.wad"), "data/woof/woofsav3.dsg", 3,
       "data/woof/woofsav3.dsg"},
      {"woof -save", "DOOM.WAD",
       "doom = " + Bin("woof") + " -save " + dir_.Path().string() + "/w -iwad " +
           Wad("freedoom1.wad"),
       "w/woofsav3.dsg", 3, "w/woofsav3.dsg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases in a row use the same crispy-doom file with different slots, and others share
    // engine folders. Removing the old saves makes each case depend on its own file alone.
    fs::remove_all(dir_.Path() / "data");
    fs::remove_all(dir_.Path() / "home");
    Configure(c.files, c.commands);
    // The path tells the format: anything with "woof" in it gets a Woof header with an IWAD name,
    // the rest a plain description.
    Place(c.save, c.save.find("woof") == std::string::npos
                      ? Save("SAVED")
                      : WoofSave("SAVED", "/usr/share/games/doom/freedoom1.wad"));
    const auto found = dos::host::FolderSavedGame(dir_.Dos() + "\\DOOM", c.slot);
    // A known engine with an empty slot still gives a result, whose path is empty. Only an engine
    // or game that is not known gives none.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, c.found.empty() ? "" : (dir_.Path() / c.found).string());
    EXPECT_EQ(dos::EngineSavedGamePath(dir_.Dos() + "\\DOOM", c.slot),
              c.found.empty() ? "" : dos::DosPathOf((dir_.Path() / c.found).string()));
  }
}

// A folder of both games: the slot's newest save tells the game, as the last
// game saved in a DOS folder's DOOMSAVn.DSG; without one, DOOM.
TEST_F(FolderSaves, InAFolderOfBothGamesTheNewestSaveTellsTheGame) {
  Configure("DOOM.EXE DOOM2.EXE DOOM.WAD DOOM2.WAD",
            "doom = " + Bin("chocolate-doom") + " -iwad " + Wad("freedoom1.wad") +
                "\ndoom2 = " + Bin("chocolate-doom") + " -iwad " + Wad("freedoom2.wad") + "\n");
  const std::string doom = "data/chocolate-doom/savegames/freedoom1.wad/";
  const std::string doom2 = "data/chocolate-doom/savegames/freedoom2.wad/";
  // Slot 1 has a DOOM save of 10 seconds and a DOOM II save of 5, so doom2 wins; slot 2 has the
  // ages swapped, so doom wins although its file was written first. Slot 3 exists for DOOM II
  // only, and slot 4 for neither, which falls back to doom with an empty path.
  Place(doom + "doomsav1.dsg", Save("DOOM"), 10);
  Place(doom2 + "doomsav1.dsg", Save("DOOM II"), 5);
  Place(doom + "doomsav2.dsg", Save("DOOM"), 5);
  Place(doom2 + "doomsav2.dsg", Save("DOOM II"), 10);
  Place(doom2 + "doomsav3.dsg", Save("DOOM II"));
  const struct {
    int slot;
    const char* game;
    std::string path;
  } cases[] = {{1, "doom2", doom2 + "doomsav1.dsg"},
               {2, "doom", doom + "doomsav2.dsg"},
               {3, "doom2", doom2 + "doomsav3.dsg"},
               {4, "doom", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    const auto found = dos::host::FolderSavedGame(dir_.Dos() + "\\DOOM", c.slot);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->game, c.game);
    EXPECT_EQ(found->path, c.path.empty() ? "" : (dir_.Path() / c.path).string());
  }
}

// Woof keeps every IWAD's saves in one folder; each file names its IWAD.
TEST_F(FolderSaves, WoofsOneFolderIsSortedByTheIwadEachFileNames) {
  Configure("DOOM.WAD DOOM2.WAD", "doom = " + Bin("woof") + " -iwad " + Wad("freedoom1.wad") +
                                      "\ndoom2 = " + Bin("woof") + " -iwad wads/freedoom2.wad\n");
  Place("data/woof/woofsav0.dsg", WoofSave("ONE", "/usr/share/games/doom/freedoom1.wad"));
  // The directory and case differ from the configured "wads/freedoom2.wad", and slot 0 names a
  // directory the test does not use. The match can therefore rest only on the file name, compared
  // without regard to case.
  Place("data/woof/woofsav1.dsg", WoofSave("TWO", "../wads/FREEDOOM2.WAD"));
  const auto zero = dos::host::FolderSavedGame(dir_.Dos() + "\\DOOM", 0);
  const auto one = dos::host::FolderSavedGame(dir_.Dos() + "\\DOOM", 1);
  // Both results must be present before they are dereferenced below; a failed ASSERT ends the test
  // here.
  ASSERT_TRUE(zero && one);
  EXPECT_EQ(zero->game, "doom");
  EXPECT_EQ(one->game, "doom2");
  EXPECT_EQ(one->path, (dir_.Path() / "data/woof/woofsav1.dsg").string());
}

// A DOS program or an engine whose saves are not known: DOS DOOM's files in
// the folder count, which the DOS program reads itself.
TEST_F(FolderSaves, NoKnownEngineLeavesTheFolderToDos) {
  Configure("DOOM.WAD", "doom = " + Bin("gzdoom") + " -iwad " + Wad("freedoom1.wad"));
  EXPECT_FALSE(dos::host::FolderSavedGame(dir_.Dos() + "\\DOOM", 0));
  // nullopt differs from the empty string of an empty slot: it tells the caller that no host
  // engine answers for this folder.
  EXPECT_EQ(dos::EngineSavedGamePath(dir_.Dos() + "\\DOOM", 0), std::nullopt);
  Configure("DOOM2.WAD", "doom = " + Bin("chocolate-doom"));  // not the folder's game
  EXPECT_FALSE(dos::host::FolderSavedGame(dir_.Dos() + "\\DOOM", 0));
}

}  // namespace
