/*
 * Checks the menu of saved games, from the slot files on disk to the slot the player chooses.
 * Tests write files into temporary folders, then ask SavedGameItem for one slot's text or run
 * ListSavedGames on keys queued beforehand. Slots count from 0 and menu items from 1, so item 6 is
 * slot 5. test::Run gives -1 when the code returns normally and the exit code when it ends the
 * program.
 */
#include "launch/saved_games.h"

#include <gtest/gtest.h>

#include "app/host_config_file.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "platform/host/host_config.h"
#include "support/harness.h"
#include "support/pwad_builder.h"
#include "support/scoped_env.h"
#include "support/stand_in.h"
#include "ui/menu_request.h"

namespace {

// Pads with NUL bytes to at least 24, so "BASE" gets 20 of them; longer text stays as it is.
// Without the padding the file would be too short to read a description from, which is fatal.
std::string Description(std::string text) {
  text.resize(std::max<std::size_t>(text.size(), 24), '\0');
  return text;
}

class SavedGames : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    Settings.DoomDir = doomDir_.Dos();
  }
  // One test loads a host engine's configuration, which would otherwise still decide where the
  // following tests look for slots.
  void TearDown() override { dos::ResetHostConfig(); }

  // Members are built in the order declared. Swapping these two would make DoomDir the current
  // folder and upset the tests of which one comes first.
  test::TempDir doomDir_;
  test::TempDir current_;  // made current after DoomDir
};

// Enter on the first item chooses slot 0 although it is empty.
TEST_F(SavedGames, NoSavedGamesGivesSixEmptySlots) {
  test::Type({test::Enter});
  ASSERT_EQ(test::Run(ListSavedGames), -1);
  EXPECT_EQ(MenuRequest.MenuItemCount, 6);
  for (std::size_t item = 1; item <= 6; ++item) {
    EXPECT_EQ(MenuRequest.MenuItems[item].Str(), "EMPTY SLOT") << item;
  }
  EXPECT_EQ(LaunchChoices.SaveSlot, 0);
}

TEST_F(SavedGames, DescriptionsFromTheFirstTwentyBytes) {
  current_.Write("DOOMSAV2.DSG", Description("BASE"));
  // The explicit length of 5 keeps the NUL inside the string. The menu text leaves that byte out
  // and goes on with what follows it.
  current_.Write("DOOMSAV3.DSG", Description(std::string("AB\0CD", 5)));
  current_.Write("DOOMSAV4.DSG", "ABCDEFGHIJKLMNOPQRSTUVWX and more");
  EXPECT_EQ(SavedGameItem(2), "Save Game : BASE");
  EXPECT_EQ(SavedGameItem(3), "Save Game : ABCD");
  EXPECT_EQ(SavedGameItem(4), "Save Game : ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(SavedGameItem(5), "EMPTY SLOT");
}

// Slot 1 exists in both folders and the current one wins; slot 5 is found in DoomDir because the
// current folder lacks it.
TEST_F(SavedGames, CurrentDirectoryBeforeDoomDir) {
  current_.Write("DOOMSAV1.DSG", Description("HERE"));
  doomDir_.Write("DOOMSAV1.DSG", Description("THERE"));
  doomDir_.Write("DOOMSAV5.DSG", Description("IN DOOM"));
  EXPECT_EQ(SavedGameItem(1), "Save Game : HERE");
  EXPECT_EQ(SavedGameItem(5), "Save Game : IN DOOM");
}

// The slot a host engine loads is the file it keeps in its own folder; DOS
// DOOM's files in the folders are not what it loads.
TEST_F(SavedGames, AHostEngineSlotIsReadWhereTheEngineKeepsIt) {
  const test::ScopedEnv data("XDG_DATA_HOME", (doomDir_.Path() / "data").string());
  test::WriteStandIn(doomDir_.Path() / "bin" / "crispy-doom", "exit 0");
  doomDir_.Write("DOOM.WAD", test::MakeIwad({{"E1M1", ""}}));
  doomDir_.Write("config/quarvel/host.ini",
                 "[commands]\ndoom = " + (doomDir_.Path() / "bin" / "crispy-doom").string());
  const test::ScopedEnv config("XDG_CONFIG_HOME", (doomDir_.Path() / "config").string());
  ASSERT_EQ(dos::LoadHostConfig(), "");
  doomDir_.Write("data/crispy-doom/savegames/doom.wad/doomsav2.dsg", Description("KEPT BY CRISPY"));
  current_.Write("DOOMSAV2.DSG", Description("DOS DOOM'S"));
  doomDir_.Write("DOOMSAV3.DSG", Description("DOS DOOM'S"));
  EXPECT_EQ(SavedGameItem(2), "Save Game : KEPT BY CRISPY");
  // DoomDir does hold a file for slot 3, but with a host engine there is no falling back to it.
  EXPECT_EQ(SavedGameItem(3), "EMPTY SLOT");
}

// End moves to item 6, which is slot 5. The second run starts from that state, so Esc has to
// replace the 5 with -1 as well as ask for the step back.
TEST_F(SavedGames, ChoiceAndEsc) {
  test::Type({test::End, test::Enter});
  ASSERT_EQ(test::Run(ListSavedGames), -1);
  EXPECT_EQ(LaunchChoices.SaveSlot, 5);
  EXPECT_FALSE(WizardState.GoBack);

  test::Type({test::Esc});
  ASSERT_EQ(test::Run(ListSavedGames), -1);
  EXPECT_EQ(LaunchChoices.SaveSlot, -1);
  EXPECT_TRUE(WizardState.GoBack);
  EXPECT_EQ(WizardState.BackStep, 5);
}

TEST_F(SavedGames, ShortSlotFileIsFatal) {
  current_.Write("DOOMSAV0.DSG", "SHORT");
  EXPECT_EQ(test::Run([] { SavedGameItem(0); }), 100);
}

}  // namespace
