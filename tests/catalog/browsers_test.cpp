/*
 * Drives the WAD and DEH browsers with typed keys and checks the screen, the returned path and the
 * shared state. Files are written first, then Open scans them into FileListState and sets the item
 * count, and Browse queues the keys and runs the browser. A run gives -1 when the browser returned
 * and 999 when it used up its keys and still waited; tests of the screen or cursor often stop it
 * that way on purpose. MenuRequest, GlowState, Settings and FileListState are global, so the
 * fixture resets them before each test.
 */
#include "catalog/browsers.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/auto_warp.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"
#include "support/pwad_builder.h"
#include "ui/color_scheme.h"
#include "ui/menu_request.h"

namespace {

std::string Padded(std::string name) {
  // The browsers return file names filled with blanks to 12 characters, the length of an 8.3 name
  // with its dot.
  name.resize(12, ' ');
  return name;
}

std::string WadName(int i) {
  char name[16];
  // Two digits make the sorted order match the numbers, W02 before W10, so on drive D: entry k is
  // WadName(k).
  std::snprintf(name, sizeof name, "W%02d.WAD", i);
  return name;
}

// The screen row that shows this text, or 0.
int RowShowing(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    // Searches from the top, so a text found on several rows gives the uppermost one.
    if (test::Row(row).find(text) != std::string::npos) return row;
  }
  return 0;
}

// Gives each test a temporary home directory and fresh global state, with helpers that scan a
// directory and run the WAD browser on it.
class Browsers : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    // The tests compare a cell's attribute with a slot's colour, which tells parts apart only if
    // the slots differ.
    test::UseDistinctColorSlots();
    Settings.HomeDir = home_.Dos();
  }

  // Drive D: holds `count` WADs in its root, so the list has exactly that many entries.
  void WadsOnDriveD(int count) {
    // The root of a drive gets no ".." entry, so the first WAD is entry 1.
    for (int i = 1; i <= count; ++i) home_.Write("D/" + WadName(i), "PWAD");
    dos::MountDrive('D', (home_.Path() / "D").string());
    Open("D:");
  }

  void Open(const std::string& dir) {
    ASSERT_EQ(test::Run([&] { ScanWadDirectory(dir); }), -1);
    // The scan fills the list; the directory and the item count are set here for the browser to
    // start from.
    FileListState.BrowseDir = dir;
    MenuRequest.MenuItemCount = FileListState.FileCount;
  }

  // Browses with the keys typed; -1 when the browser returned, 999 when it
  // was left waiting for a key.
  int Browse(std::initializer_list<test::Key> keys) {
    test::Type(keys);
    // result_ is assigned only when the browser returns; after 999 it still holds its earlier
    // value.
    return test::Run([&] { result_ = BrowseWads().Str(); });
  }

  test::TempDir home_;
  std::string result_;
};

TEST_F(Browsers, AWadLoadedThreeTimes) {
  home_.Write("WADS/THREE.WAD", "PWAD");
  Open(home_.Dos() + "\\WADS");
  for (int load = 0; load < 3; ++load) {
    // Down steps over "..", the first entry, to the WAD.
    ASSERT_EQ(Browse({test::Down, test::Enter}), -1);
    ASSERT_EQ(test::Run([&] { StoreWadInfo(result_, MenuRequest.MenuChoice, 1, -1); }), -1);
    // Scanning again brings the stored load count into the list; the last pass prepares the 3x
    // checked below.
    Open(home_.Dos() + "\\WADS");
  }
  ASSERT_EQ(Browse({}), 999);
  const int row = RowShowing("THREE.WAD");
  ASSERT_GT(row, 0);
  EXPECT_EQ(test::Text(23, row, 33), "THREE.WAD     3x  Both   Un-Rated");
  EXPECT_EQ(test::Text(23, row - 1, 34), "..          <DIR>                 ");
  EXPECT_GT(RowShowing("Press F1 to Edit WAD Rating, F2 to Edit WAD Type"), row);
}

// The rows as the player sees them: game WADs left out, names sorted with
// directories among them, drives last, each marked as a directory.
TEST_F(Browsers, RowsOfBothBrowsers) {
  for (const char* name : {"WADS/ZOMBIE.WAD", "WADS/DOOM.WAD", "WADS/DOOM2.WAD", "WADS/DOOM1.WAD",
                           "WADS/MAPS.WAD", "WADS/MAPS/x", "WADS/TC/x", "WADS/A.DEH"}) {
    home_.Write(name, "x");
  }
  // One bit per drive from A: up: 10 = 2 + 8 stands for B: and D:, the last two rows expected
  // below.
  Settings.DriveMask = {10, 0};
  Open(home_.Dos() + "\\WADS");
  // With no keys the browser draws its screen and waits, which leaves the screen standing for the
  // checks.
  ASSERT_EQ(Browse({}), 999);
  // Seven rows from row 10, names from column 23.
  const char* wadRows[] = {
      "..          <DIR>                 ", "MAPS        <DIR>                 ",
      "MAPS.WAD      0x  Both   Un-Rated ", "TC          <DIR>                 ",
      "ZOMBIE.WAD    0x  Both   Un-Rated ", "B:          <DIR>                 ",
      "D:          <DIR>                 "};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(test::Text(23, 10 + k, 34), wadRows[k]) << k;
  // Each part in its slot: panel 3 (columns 20 to 58, rows 8 to 18), frame 4,
  // heading and help line 5, rows 6, the glow on the selected ".." 7.
  const auto& slot = ColorScheme.Slot;
  EXPECT_EQ(test::Attr(21, 9), slot[3]);
  EXPECT_EQ(test::Attr(57, 17), slot[3]);
  EXPECT_EQ(test::Attr(20, 8), slot[4]);
  EXPECT_EQ(test::Attr(58, 18), slot[4]);
  EXPECT_EQ(test::Attr(40, 20), slot[5]);
  EXPECT_EQ(test::Attr(40, 21), slot[5]);
  EXPECT_EQ(test::Attr(23, 11), slot[6]);
  EXPECT_EQ(test::Attr(56, 16), slot[6]);
  EXPECT_EQ(test::Attr(23, 10), slot[7]);

  ASSERT_EQ(test::Run([&] { ScanDehDirectory(home_.Dos() + "\\WADS"); }), -1);
  // The new scan replaced the list, so the count must follow it; BrowseDir is still the same
  // directory.
  MenuRequest.MenuItemCount = FileListState.FileCount;
  ASSERT_EQ(test::Run([] { BrowseDehs(); }), 999);
  // "..", A.DEH, MAPS, TC: four rows from row 12, names from column 31.
  const char* dehRows[] = {"..           <DIR>", "A.DEH             ", "MAPS         <DIR>",
                           "TC           <DIR>"};
  // Four rows put the box's top at (25 - 7) / 2 + 2 = 11 and the first name on row 12. The drives
  // in the mask do not appear in this list.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(test::Text(31, 12 + k, 18), dehRows[k]) << k;
  // Panel columns 28 to 50, rows 10 to 17.
  EXPECT_EQ(test::Attr(29, 11), slot[3]);
  EXPECT_EQ(test::Attr(28, 10), slot[4]);
  EXPECT_EQ(test::Attr(31, 13), slot[6]);
  EXPECT_EQ(test::Attr(31, 12), slot[7]);
  EXPECT_GT(RowShowing("Looking for *.DEH in " + home_.Dos() + "\\WADS\\"), 0);
  // Rating and type belong to WADs, so the DEH browser shows no F1 line.
  EXPECT_EQ(RowShowing("Press F1"), 0);
}

// One run of the cursor test: a list length, the keys typed, and the choice and first visible
// entry they should lead to.
struct MoveCase {
  const char* what;
  int entries;
  std::vector<test::Key> keys;
  int choice;
  // 0 means not checked: a list shorter than the window starts on a lower row.
  int firstShown;  // entry on the first list row (row 8 with a full window)
};

TEST_F(Browsers, CursorAndWindowMoves) {
  using test::Down, test::Up, test::End, test::Home, test::PgDn, test::PgUp;
  // Eleven times Down goes from entry 1 to 12, one past the 11 rows of the window, so the list has
  // scrolled by one.
  std::vector<test::Key> downToTwelveThenPageUp(11, Down);
  downToTwelveThenPageUp.push_back(PgUp);
  // The window holds 11 rows, so with 30 entries the last full page starts at 30 - 11 + 1 = 20.
  // The second Page Down therefore moves the choice to 23 while the window stops at 20. A list
  // that fits the window wraps at its ends, a scrolling one stops there.
  const MoveCase cases[] = {
      {"5 entries: Down on the last wraps", 5, {Down, Down, Down, Down, Down}, 1, 0},
      {"5 entries: Up on the first wraps", 5, {Up}, 5, 0},
      {"30 entries: Down on the last stays", 30, {End, Down}, 30, 20},
      {"30 entries: Up on the first stays", 30, {Up}, 1, 1},
      {"30 entries: End", 30, {End}, 30, 20},
      {"30 entries: Page Down from 1", 30, {PgDn}, 12, 12},
      {"30 entries: Page Down twice", 30, {PgDn, PgDn}, 23, 20},
      {"30 entries: Page Up at the top", 30, {Down, Down, PgUp}, 1, 1},
      {"30 entries: Home", 30, {End, Home}, 1, 1},
      {"12 entries scrolled one row: Page Up", 12, downToTwelveThenPageUp, 1, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetAll();
    Settings.HomeDir = home_.Dos();
    // Without this the 12-entry case would still find the files of the 30-entry cases before it.
    std::filesystem::remove_all(home_.Path() / "D");
    WadsOnDriveD(c.entries);
    test::Type(c.keys);
    // None of the keys leaves the browser, so it ends waiting, and MenuChoice shows where its
    // cursor stands.
    ASSERT_EQ(test::Run([&] { BrowseWads(); }), 999);
    EXPECT_EQ(MenuRequest.MenuChoice, c.choice);
    if (c.firstShown > 0) {
      EXPECT_EQ(test::Text(23, 8, 7), WadName(c.firstShown));
    }
  }
}

// The current name first glows around its third character; the glow then
// steps after every 2001st poll, on from the shared position, moving right.
TEST_F(Browsers, GlowStartsAtTheThirdCharacterThenGoesOnFromTheSharedPosition) {
  struct {
    int polls;
    int position;  // GlowPosition after the polls
    // One mark for each of the 7 characters of W01.WAD. Position 3 lights characters 1 to 5;
    // position 6 lights 4 to 8, of which 4 to 7 exist.
    const char* lit;
  } cases[] = {{2000, 5, "#####.."}, {2001, 6, "...####"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.polls);
    test::ResetAll();
    Settings.HomeDir = home_.Dos();
    std::filesystem::remove_all(home_.Path() / "D");
    WadsOnDriveD(1);
    GlowState.GlowPosition = 5;
    // Set to moving left, so that a step from 5 to 6 shows that the browser turned the direction
    // to the right.
    GlowState.GlowReverse = true;
    // The idle polls are queued ahead of Esc, so the glow gets them before the browser leaves.
    test::Idle(c.polls);
    ASSERT_EQ(Browse({test::Esc}), -1);
    EXPECT_EQ(GlowState.GlowPosition, c.position);
    // One entry: the row is 13, the name from column 23.
    std::string lit;
    for (int column = 23; column < 30; ++column) {
      lit += test::Attr(column, 13) == ColorScheme.Slot[7] ? '#' : '.';
    }
    EXPECT_EQ(lit, c.lit);
  }
}

TEST_F(Browsers, EnterOnAFileReturnsItsPaddedPath) {
  WadsOnDriveD(3);
  ASSERT_EQ(Browse({test::Down, test::Enter}), -1);
  // The blanks after the name stay in the returned path: W02.WAD is followed by five of them.
  EXPECT_EQ(result_, "D:\\" + Padded(WadName(2)));
  EXPECT_EQ(MenuRequest.MenuChoice, 2);
  EXPECT_FALSE(MenuRequest.MenuEscaped);
}

TEST_F(Browsers, EscReturnsTheDirectory) {
  WadsOnDriveD(3);
  ASSERT_EQ(Browse({test::Down, test::Esc}), -1);
  // Esc answers with the directory and its closing backslash; MenuEscaped is what marks it as no
  // choice.
  EXPECT_EQ(result_, "D:\\");
  EXPECT_EQ(MenuRequest.MenuChoice, 0);
  EXPECT_TRUE(MenuRequest.MenuEscaped);
}

TEST_F(Browsers, RatingGoodIsShownAtOnceAndStored) {
  WadsOnDriveD(2);
  // F1, then "Good" (item 4) in the rating menu.
  ASSERT_EQ(Browse({test::F1, test::Down, test::Down, test::Down, test::Enter}), 999);
  const int row = RowShowing(WadName(1));
  ASSERT_GT(row, 0);
  EXPECT_EQ(test::Text(48, row, 8), "Good    ");
  const std::string key = "D:\\" + Padded(WadName(1));
  // One record is a length byte, the padded path from offset 1, zeros, and the flags at offset 73.
  // The key is 3 + 12 = 15 characters long.
  std::string expected(WadInfoRecordSize, '\0');
  expected[0] = static_cast<char>(key.size());
  expected.replace(1, key.size(), key);
  expected[73] = 32;
  EXPECT_EQ(home_.Read("quarvel.wdi"), expected);
  EXPECT_GT(RowShowing("Looking for *.WAD in D:\\"), 0);

  // Then the play type DeathMatch: the same record, flags 33.
  ASSERT_EQ(Browse({test::F2, test::Down, test::Enter}), 999);
  expected[73] = 33;
  // Comparing the whole file also shows that the second store rewrote the record instead of adding
  // another. The rating's 32 stays and the play type adds 1.
  EXPECT_EQ(home_.Read("quarvel.wdi"), expected);
  EXPECT_EQ(test::Text(41, row, 15), "Death  Good    ");
}

TEST_F(Browsers, EscInTheRatingMenuStaysInTheBrowser) {
  WadsOnDriveD(2);
  // RunMenu answers Esc with MenuEscaped set and MenuChoice 0. The checks below make sure that
  // neither is left in the request once the browser has gone on to entry 2.
  ASSERT_EQ(Browse({test::Down, test::F1, test::Esc, test::Enter}), -1);
  EXPECT_EQ(result_, "D:\\" + Padded(WadName(2)));
  EXPECT_FALSE(MenuRequest.MenuEscaped);
  EXPECT_EQ(MenuRequest.MenuChoice, 2);
}

TEST_F(Browsers, F1OnADirectoryDoesNothing) {
  home_.Write("WADS/SUB/x", "x");
  home_.Write("WADS/A.WAD", "x");
  Open(home_.Dos() + "\\WADS");
  ASSERT_EQ(Browse({test::F1}), 999);  // ".." is the first entry
  // No info file means that nothing was stored for the directory entry.
  EXPECT_FALSE(home_.Exists("quarvel.wdi"));
  EXPECT_GT(RowShowing("Looking for *.WAD in "), 0);
}

TEST_F(Browsers, ClimbingToTheRootOfDriveD) {
  home_.Write("D/SUB/DEEP.WAD", "PWAD");
  home_.Write("D/TOP.WAD", "PWAD");
  dos::MountDrive('D', (home_.Path() / "D").string());
  Open("D:\\SUB");
  EXPECT_EQ(FileListState.FileList[1].Str(), Padded(".."));
  ASSERT_EQ(Browse({test::Enter}), 999);
  // The root is kept as "D:" without a backslash, while the screen shows "D:\". The blank in the
  // text searched next rules out a doubled backslash.
  EXPECT_EQ(FileListState.BrowseDir.Str(), "D:");
  EXPECT_GT(RowShowing("Looking for *.WAD in D:\\ "), 0);
  // The root has no "..", so SUB moves up to entry 1.
  EXPECT_EQ(FileListState.FileList[1].Str(), Padded("SUB"));
}

TEST_F(Browsers, EnterOnADriveScansIt) {
  home_.Write("D/ONDRIVE.WAD", "PWAD");
  home_.Write("WADS/HERE.WAD", "PWAD");
  dos::MountDrive('D', (home_.Path() / "D").string());
  // 8 is the bit of D: alone, which makes it the last entry, where End lands.
  Settings.DriveMask = {8, 0};
  Open(home_.Dos() + "\\WADS");
  // The first Enter opens the drive and the second takes the first file found there.
  ASSERT_EQ(Browse({test::End, test::Enter, test::Enter}), -1);
  EXPECT_EQ(result_, "D:\\" + Padded("ONDRIVE.WAD"));
}

TEST_F(Browsers, LongHostNameIsChosenAndItsPathOpens) {
  home_.Write("WADS/Long Name Map.wad", test::MakePwad({{"E2M7", ""}}));
  Open(home_.Dos() + "\\WADS");
  ASSERT_EQ(Browse({test::Down, test::Enter}), -1);
  // The long host name is offered under a short DOS alias, recognised by its tilde.
  EXPECT_NE(result_.find('~'), std::string::npos) << result_;
  // Reading the level out of the file proves that the alias opens: the WAD holds E2M7, so episode
  // 2 and map 7 must come back.
  ASSERT_EQ(test::Run([&] { EXPECT_EQ(FindWarpLevel(result_), 0); }), -1);
  EXPECT_EQ(LaunchChoices.Episode, 2);
  EXPECT_EQ(LaunchChoices.MapChoice, 7);
}

TEST_F(Browsers, DehBrowserDescendsAndReturnsAPatch) {
  home_.Write("DEH/SUB/INNER.DEH", "patch");
  home_.Write("DEH/OUTER.DEH", "patch");
  const std::string dir = home_.Dos() + "\\DEH";
  // Open scans for WADs, so the DEH tests set up the list, directory and count themselves.
  ASSERT_EQ(test::Run([&] { ScanDehDirectory(dir); }), -1);
  FileListState.BrowseDir = dir;
  MenuRequest.MenuItemCount = FileListState.FileCount;
  // "..", OUTER.DEH, SUB: into SUB, then past its ".." to INNER.DEH.
  test::Type({test::End, test::Enter, test::Down, test::Enter});
  std::string result;
  ASSERT_EQ(test::Run([&] { result = BrowseDehs().Str(); }), -1);
  EXPECT_EQ(result, dir + "\\SUB\\" + Padded("INNER.DEH"));
}

TEST_F(Browsers, EmptyDehListOnlyLeavesWithEsc) {
  // The home directory is still empty, and as a drive's root it has no ".." either, so the list
  // has no entries.
  dos::MountDrive('D', home_.Path().string());
  ASSERT_EQ(test::Run([] { ScanDehDirectory("D:"); }), -1);
  ASSERT_EQ(FileListState.FileCount, 0);
  FileListState.BrowseDir = "D:";
  MenuRequest.MenuItemCount = 0;
  // With nothing to select, the keys before Esc must neither end the browser nor move it.
  test::Type({test::Enter, test::Down, test::Up, test::End, test::PgDn, test::Esc});
  std::string result;
  ASSERT_EQ(test::Run([&] { result = BrowseDehs().Str(); }), -1);
  EXPECT_EQ(result, "D:\\");
  // Shows that it was Esc that ended the run, not the Enter typed first.
  EXPECT_TRUE(MenuRequest.MenuEscaped);
}

}  // namespace
