/*
 * Checks how a directory becomes the sorted list in the global FileListState. The scan tests write
 * files into a temporary directory, set Settings.DriveMask where drives matter, run the scan
 * through test::Run and compare the filled slots in order with names padded to twelve characters.
 * The mask and the list are both globals, so the fixture resets shared state before each test.
 * Sorting and attribute lookup are also called directly.
 */
#include "catalog/directory_scan.h"

#include <gtest/gtest.h>

#include <regex>

#include "catalog/file_list.h"
#include "common/settings.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"

namespace {

// Slots count from 1, so FileCount is also the index of the last used slot, and slot 0 is not
// read.
std::vector<std::string> ListedEntries() {
  std::vector<std::string> out;
  for (int i = 1; i <= FileListState.FileCount; ++i) {
    out.push_back(FileListState.FileList[static_cast<std::size_t>(i)].Str());
  }
  return out;
}

// Twelve characters hold a full 8.3 name with its dot; resize would cut a longer one.
std::string Padded(std::string name) {
  name.resize(12, ' ');
  return name;
}

class DirectoryScan : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    Settings.HomeDir = dir_.Dos();
  }
  void ScanWads(const std::string& directory) {
    ASSERT_EQ(test::Run([&] { ScanWadDirectory(directory); }), -1);
  }

  test::TempDir dir_;
};

TEST_F(DirectoryScan, WadListSkipsGameWadsSortsAndEndsWithDrives) {
  for (const char* name : {"ZOMBIE.WAD", "DOOM.WAD", "doom2.wad", "DOOM1.WAD", "MAPS.WAD",
                           "README.TXT", "PATCH.DEH", "MAPS/x", "TC/x", "X.WAD/x"}) {
    dir_.Write(name, "x");
  }
  // Bit 0 of the first word is A:, so 10, binary 1010, has bits 1 and 3 set and gives B: and D:.
  Settings.DriveMask = {10, 0};
  ScanWads(dir_.Dos());
  // The directory X.WAD is listed once.
  const std::vector<std::string> expected = {Padded(".."), Padded("MAPS"),  Padded("MAPS.WAD"),
                                             Padded("TC"), Padded("X.WAD"), Padded("ZOMBIE.WAD"),
                                             Padded("B:"), Padded("D:")};
  EXPECT_EQ(ListedEntries(), expected);
}

TEST_F(DirectoryScan, DrivesOfBothMaskWords) {
  Settings.DriveMask = {0x8001, 0x81};  // A:, P:, Q:, X:
  // Mounting the test's directory as D: makes it a root. The mask has no bit for D:, so the drive
  // itself is not expected in the list.
  dos::MountDrive('D', dir_.Path().string());
  ScanWads("D:");
  const std::vector<std::string> expected = {Padded("A:"), Padded("P:"), Padded("Q:"),
                                             Padded("X:")};
  EXPECT_EQ(ListedEntries(), expected);  // a root lists neither "." nor ".."
}

TEST_F(DirectoryScan, DehListHasPatchesAndDirectoriesButNoDrives) {
  for (const char* name : {"B.DEH", "A.DEH", "DOOM.WAD", "SUB/x", "OLD.DEH/x"}) {
    dir_.Write(name, "x");
  }
  Settings.DriveMask = {10, 0};
  ASSERT_EQ(test::Run([&] { ScanDehDirectory(dir_.Dos()); }), -1);
  const std::vector<std::string> expected = {Padded(".."), Padded("A.DEH"), Padded("B.DEH"),
                                             Padded("OLD.DEH"), Padded("SUB")};
  EXPECT_EQ(ListedEntries(), expected);
}

TEST_F(DirectoryScan, LongHostNameIsListedByItsAlias) {
  dir_.Write("Long Name Map.wad", "x");
  ScanWads(dir_.Dos());
  ASSERT_EQ(FileListState.FileCount, 2);
  const std::string alias = FileListState.FileList[2].Str();
  EXPECT_TRUE(std::regex_match(alias, std::regex(R"([A-Z0-9_]{1,6}~[0-9]\.WAD *)"))) << alias;
  EXPECT_EQ(alias.size(), 12u);
}

TEST_F(DirectoryScan, AtMostFiveHundredEntriesAndNoRoomForDrives) {
  for (int i = 0; i < 520; ++i) dir_.Write("W" + std::to_string(1000 + i) + ".WAD", "x");
  // 4 sets only bit 2, which is C:. The files alone overfill the list, so the last slot must not
  // go to the drive.
  Settings.DriveMask = {4, 0};
  ScanWads(dir_.Dos());
  EXPECT_EQ(FileListState.FileCount, FileListCapacity);
  EXPECT_NE(FileListState.FileList[FileListCapacity].Str(), Padded("C:"));
}

TEST_F(DirectoryScan, SortIsByCharacterCodesWithPrefixesFirst) {
  // "\x80" must come last: compared as a signed char it would be negative and sort before "..".
  const char* unsorted[] = {"ZOMBIE.WAD", "MAPS.WAD", "MAPS", "1.WAD", "..", "\x80.WAD", "MAP"};
  FileListState.FileCount = 0;
  for (const char* name : unsorted) {
    FileListState.FileList[static_cast<std::size_t>(++FileListState.FileCount)] = name;
  }
  SortFileList();
  const std::vector<std::string> expected = {"..",       "1.WAD",      "MAP",     "MAPS",
                                             "MAPS.WAD", "ZOMBIE.WAD", "\x80.WAD"};
  EXPECT_EQ(ListedEntries(), expected);
}

TEST_F(DirectoryScan, AttributesOfListedEntries) {
  dir_.Write("FILE.WAD", "x");
  dir_.Write("SUB/x", "x");
  const std::string dir = dir_.Dos() + "\\";
  EXPECT_EQ(EntryAttributes(dir, "SUB         "), dos::AttrDirectory);
  EXPECT_EQ(EntryAttributes(dir, "FILE.WAD    "), dos::AttrArchive);
  EXPECT_EQ(EntryAttributes(dir, "NONE.WAD"), 0);

  // Read-only (0x11) and hidden (0x12) directories still count as plain; the archive bit in 0x30
  // rules a directory out.
  struct {
    std::uint8_t attr;
    bool plain;
  } cases[] = {{0x10, true}, {0x11, true}, {0x12, true}, {0x30, false}, {0x20, false}, {0, false}};
  for (const auto& c : cases) EXPECT_EQ(IsPlainDirectory(c.attr), c.plain) << int(c.attr);
}

}  // namespace
