// The patch, external-WAD, auto-warp and saved-game steps, walked through the
// wizard over real WAD and DEH directories.
#include "launch/wad_steps.h"

#include <filesystem>
#include <string>

#include "catalog/file_list.h"
#include "launch/wizard_steps.h"
#include "output/command_line.h"
#include "platform/bios/screen.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/terminal/headless_backend.h"
#include "support/pwad_builder.h"
#include "wizard_walk.h"

namespace wizard_test {
namespace {

class WadStepsTest : public WizardTest {
 protected:
  // Registered DOOM, single play: the next question is the episode.
  void SetUp() override {
    WizardTest::SetUp();
    Settings.NetworkType = 5;
    dir_.Write("WADS/A.WAD", test::MakePwad({{"E2M5", ""}}));
    dir_.Write("WADS/B.WAD", test::MakePwad({{"E3M6", ""}}));
    UseWadDrive();
    Pick(1);  // Play by yourself
  }

  // The WADs are the root of drive W:, which keeps the command line short.
  void UseWadDrive() {
    dos::MountDrive('W', (dir_.Path() / "WADS").string());
    Settings.WadDir = wads_;
  }

  // In the WAD browser: the file that stands `entry` rows down (A, B).
  static void Browse(int entry) { Pick(entry); }

  // Both WADs picked in the external-WAD step, then on to the episode.
  static void TypeTwoWads() {
    Pick(4);    // Load External Wad File
    Browse(1);  // A.WAD
    Pick(2);    // Load Another External Wad File
    Browse(2);  // B.WAD
    Pick(1);    // Choose Episode and Map
  }
  // Ten WADs picked; the step then waits in its question.
  static void TypeTenWads() {
    Pick(4);
    for (int i = 1; i <= 10; ++i) {
      Browse(1 + i % 2);
      if (i < 10) Pick(2);
    }
  }

  const std::string wads_ = "W:";
};

TEST_F(WadStepsTest, TwoWadsAreOfferedForSearching) {
  TypeTwoWads();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepAutoWarp);
  ASSERT_EQ(MenuRequest.MenuItemCount, 5);
  EXPECT_EQ(MenuRequest.MenuItems[4].Str(),
            "Search thru " + wads_ + "\\A.WAD        and Auto-Warp");
  EXPECT_EQ(MenuRequest.MenuItems[5].Str(),
            "Search thru " + wads_ + "\\B.WAD        and Auto-Warp");
  EXPECT_TRUE(
      test::ScreenShows("Having Quarvel search thru a wad, will make sure that you warp to"));
}

// A WAD in a folder with a long DOS path: its search item is cut to fit and
// the menu's frame stays whole around it.
TEST_F(WadStepsTest, ALongFolderLeavesTheFrameWhole) {
  const std::string folder = "LONGDIR1/LONGDIR2/LONGDIR3/LONGDIR4/LONGDIR5";
  dir_.Write(folder + "/C.WAD", test::MakePwad({{"E1M2", ""}}));
  Settings.WadDir = dir_.Dos() + "\\LONGDIR1\\LONGDIR2\\LONGDIR3\\LONGDIR4\\LONGDIR5";
  Pick(4);    // Load External Wad File
  Browse(2);  // "..", then C.WAD
  Pick(1);    // Choose Episode and Map
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepAutoWarp);
  const std::string item = MenuRequest.MenuItems[4].Str();
  ASSERT_GT(item.size(), 71u);
  // Four items 71 wide: the frame from column 1 to 77, rows 10 to 17.
  const auto ch = [](int column, int row) { return dos::ScreenCell(column, row).ch; };
  EXPECT_EQ(ch(1, 10), 0xDA);
  EXPECT_EQ(ch(77, 10), 0xBF);
  EXPECT_EQ(ch(1, 17), 0xC0);
  EXPECT_EQ(ch(77, 17), 0xD9);
  for (int column = 2; column < 77; ++column) {
    EXPECT_EQ(ch(column, 10), 0xC4) << column;
    EXPECT_EQ(ch(column, 17), 0xC4) << column;
  }
  for (int row = 11; row < 17; ++row) {
    EXPECT_EQ(ch(1, row), 0xB3) << row;
    EXPECT_EQ(ch(77, row), 0xB3) << row;
    EXPECT_EQ(ch(78, row), ' ') << row;
  }
  EXPECT_EQ(test::Text(4, 15, 71), item.substr(0, 71));
}

TEST_F(WadStepsTest, SearchingTheSecondWarpsToItsLevel) {
  TypeTwoWads();
  Pick(5);                    // Search thru B.WAD
  test::Type({test::Enter});  // skill
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_TRUE(LaunchChoices.AutoWarpFound);
  const std::string command = LaunchOutput.CommandLine.Str();
  EXPECT_NE(command.find("-file " + wads_ + "\\A.WAD " + wads_ + "\\B.WAD"), std::string::npos)
      << command;
  EXPECT_NE(command.find("-warp 3 6"), std::string::npos) << command;
  EXPECT_NE(dir_.Read("doomtmp.bat").find(command + "\r\n"), std::string::npos);
  EXPECT_EQ(dir_.Read("quarvel.wdi").size(), 2 * 74u);  // each pick counted one load
}

// A picked file that is no WAD is named on the screen, and the questions go
// on as for a WAD without a level: the first level, then the skill.
TEST_F(WadStepsTest, SearchingAFileThatIsNoWadNamesItAndGoesOn) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"ZIPPED.WAD", std::string("PK\x03\x04\x14\0\0\0\x08\0\x5a\x7b\x21\x56", 14) + "e1m1.wad"},
      {"CUT.WAD", test::MakePwad({{"E2M5", ""}}).substr(0, 12)},  // the header alone
  };
  // From the kind of game to the search of the third WAD, A and B before it.
  const auto searchTheThird = [this] {
    WizardTest::SetUp();
    Settings.NetworkType = 5;
    UseWadDrive();
    Pick(1);    // Play by yourself
    Pick(4);    // Load External Wad File
    Browse(3);  // the third WAD
    Pick(1);    // Choose Episode and Map
    Pick(4);    // Search thru it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write(std::string("WADS/") + c.name, c.bytes);
    searchTheThird();
    ASSERT_EQ(RunWizard(), dos::HeadlessScriptEnded);
    EXPECT_TRUE(
        test::ScreenShows("Quarvel can not search " + wads_ + "\\" + c.name + " for its level:"));
    EXPECT_TRUE(test::ScreenShows("it is not a WAD file, or it is cut short."));

    searchTheThird();
    test::Type({test::Enter});  // after the message
    test::Type({test::Enter});  // skill
    ASSERT_EQ(RunWizard(), 0);
    const std::string command = LaunchOutput.CommandLine.Str();
    EXPECT_NE(command.find(c.name + std::string(" -episode 1 -skill 4")), std::string::npos)
        << command;
    std::filesystem::remove(dir_.Path() / "WADS" / c.name);
  }
}

TEST_F(WadStepsTest, LongHostNameReachesDoomByItsDosName) {
  dir_.Write("WADS/Long Name Map.wad", test::MakePwad({{"E1M4", ""}}));
  Pick(4);                    // Load External Wad File
  Browse(3);                  // A.WAD, B.WAD, then the long name's alias
  Pick(1);                    // Choose Episode and Map
  Pick(4);                    // Search thru it
  test::Type({test::Enter});  // skill
  EXPECT_EQ(RunWizard(), 0);
  const std::string command = LaunchOutput.CommandLine.Str();
  const std::string path = wads_ + "\\LONGNA~1.WAD";
  EXPECT_NE(command.find("-file " + path + " -warp 1 4"), std::string::npos) << command;
  EXPECT_NE(dir_.Read("doomtmp.bat").find(command + "\r\n"), std::string::npos);
  EXPECT_EQ(dos::HostPathOf(path), (dir_.Path() / "WADS" / "Long Name Map.wad").string());
}

TEST_F(WadStepsTest, EscInTheBrowserAddsNothingButStillAsks) {
  Pick(4);
  Escape();  // in the browser
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(LaunchChoices.ExternalWadCount, 0);
  EXPECT_EQ(MenuRequest.MenuItems[2].View(), "Load Another External Wad File");
  EXPECT_FALSE(MenuRequest.MenuEscaped);
}

TEST_F(WadStepsTest, EscAtTheMoreWadsQuestionEmptiesTheList) {
  Pick(4);
  Browse(1);
  Escape();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepEpisode);
  EXPECT_EQ(LaunchChoices.ExternalWadCount, 0);
}

TEST_F(WadStepsTest, TenWadsFillTheListAndNoEleventhIsOffered) {
  TypeTenWads();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepExternalWads);
  EXPECT_EQ(LaunchChoices.ExternalWadCount, 10);
  EXPECT_EQ(MenuRequest.MenuItemCount, 1);
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "Choose Episode and Map");
  EXPECT_TRUE(test::ScreenShows("The list is full: at most 10 external WAD files."));
}

TEST_F(WadStepsTest, TenWadsOfferNineForSearching) {
  TypeTenWads();
  test::Type({test::Down, test::Enter});  // only one item to take
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepAutoWarp);
  EXPECT_EQ(MenuRequest.MenuItemCount, 12);
  EXPECT_TRUE(test::ScreenShows("(Only the first 9 WAD files can be searched.)"));
  // The note must not take the place of the foot lines.
  EXPECT_TRUE(
      test::ScreenShows("Having Quarvel search thru a wad, will make sure that you warp to"));
  EXPECT_TRUE(test::ScreenShows("to the level that was edited."));
}

TEST_F(WadStepsTest, BackToAFullListOpensNoBrowser) {
  TypeTenWads();
  Pick(1);
  Escape();  // at the episode question
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepExternalWads);
  EXPECT_EQ(LaunchChoices.ExternalWadCount, 10);
  EXPECT_EQ(MenuRequest.MenuItemCount, 1);
  EXPECT_TRUE(test::ScreenShows("The list is full: at most 10 external WAD files."));
}

TEST_F(WadStepsTest, Doom2SearchesNothing) {
  WizardTest::SetUp();
  Settings.NetworkType = 5;
  Settings.IsDoom2 = true;
  UseWadDrive();
  Pick(1);
  Pick(4);
  Browse(1);
  Pick(1);
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepAutoWarp);
  EXPECT_EQ(MenuRequest.MenuItemCount, 3);
  EXPECT_EQ(MenuRequest.MenuItems[3].View(), "A Map between 21 and 32");
  EXPECT_TRUE(test::ScreenShows("to the level that was edited."));
}

TEST_F(PatchStepTest, MissingDehackedIsReported) {
  Pick(2);  // Load A DEH File
  Pick(2);  // FAST.DEH
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WadStepState.ChosenDehFile.Str(), Settings.DehDir + "\\FAST.DEH    ");
  EXPECT_EQ(test::Row(1).substr(0, 35), "DEHACKED.EXE not found in DEH path!");
}

TEST_F(PatchStepTest, EnterAfterTheMessageGoesOnToTheEpisode) {
  Pick(2);
  Pick(2);
  test::Type({test::Enter});
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepEpisode);
}

TEST_F(PatchStepTest, SkippingThePatchListsTheWadsAgain) {
  Settings.WadDir = dir_.Dos();
  dir_.Write("PWAD.WAD", "PWAD");
  Pick(1);  // Skip Loading DEHACKed File
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepEpisode);
  EXPECT_EQ(FileListState.BrowseDir.Str(), Settings.WadDir.Str());
  EXPECT_EQ(FileListState.FileList[3].Str(), "PWAD.WAD    ");
}

TEST_F(PatchStepTest, EscGoesBackToTheKindOfGame) {
  Escape();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepGameType);
}

class SavedGameStepsTest : public WadStepsTest {
 protected:
  void SetUp() override {
    WadStepsTest::SetUp();
    test::ResetAll();  // again, without the single-play answer
    WizardTest::SetUp();
    Settings.NetworkType = 2;  // null modem on COM 2
    UseWadDrive();
    dir_.Write("DOOMSAV3.DSG", std::string("COOP SAVE") + std::string(15, '\0'));
    Pick(6);  // Load Network Save Game
  }
};

TEST_F(SavedGameStepsTest, SlotsShowTheirDescriptions) {
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepSavedGame);
  EXPECT_EQ(MenuRequest.MenuItems[4].View(), "Save Game : COOP SAVE");
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "EMPTY SLOT");
}

TEST_F(SavedGameStepsTest, ExternalWadForTheSavedGame) {
  Pick(4);    // slot 3
  Pick(2);    // Load An External Wad File
  Browse(1);  // A.WAD: the question comes again
  Pick(1);    // Skip Loading Another Wad File
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchChoices.SaveSlot, 3);
  EXPECT_EQ(LaunchChoices.ExternalWadCount, 1);
  const std::string command = LaunchOutput.CommandLine.Str();
  EXPECT_NE(command.find("-file " + wads_ + "\\A.WAD"), std::string::npos) << command;
}

TEST_F(SavedGameStepsTest, EscAtTheMoreWadsQuestionGoesBackToTheSlots) {
  Pick(4);
  Escape();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepSavedGame);
}

}  // namespace
}  // namespace wizard_test
