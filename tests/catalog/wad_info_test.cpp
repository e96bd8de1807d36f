/*
 * Checks the load counts and flags kept per WAD in quarvel.wdi, a row of fixed-size records. A
 * scan copies the values of listed WADs into WadInfoTable by list position, while StoreWadInfo
 * changes the file and the table together. Most tests write the file byte for byte, act, and
 * compare the whole file, so a record moved or added by mistake shows up as well.
 */
#include "catalog/wad_info.h"

#include <gtest/gtest.h>

#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "common/settings.h"
#include "support/harness.h"

namespace {

// One record as the file holds it; unused path bytes zero.
std::string Record(const std::string& path, std::int16_t count, std::uint8_t flags) {
  // Byte 0 is the path length, the path starts at byte 1, the count is at 71 and 72 with the low
  // byte first, and the flags are at 73. A count of 513 is stored as 1, 2.
  std::string bytes(WadInfoRecordSize, '\0');
  bytes[0] = static_cast<char>(path.size());
  bytes.replace(1, path.size(), path);
  bytes[71] = static_cast<char>(static_cast<std::uint16_t>(count) & 0xFF);
  bytes[72] = static_cast<char>(static_cast<std::uint16_t>(count) >> 8);
  bytes[73] = static_cast<char>(flags);
  return bytes;
}

class WadInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    Settings.HomeDir = home_.Dos();
    home_.Write("WADS/E1.WAD", "PWAD");
    home_.Write("WADS/ZOMBIE.WAD", "PWAD");
    wads_ = home_.Dos() + "\\WADS";
    // Listed as "..", E1.WAD, ZOMBIE.WAD.
    e1_ = wads_ + "\\E1.WAD      ";
    // Keys carry the name padded to 12 characters, as the list holds it.
    zombie_ = wads_ + "\\ZOMBIE.WAD  ";
  }

  void Scan() {
    ASSERT_EQ(test::Run([&] { ScanWadDirectory(wads_); }), -1);
  }
  // delta is added to the load count. Flags of -1 keep the stored ones; another value replaces
  // them. index is the WAD's place in the list.
  void Store(const std::string& path, int index, int delta, int flags) {
    ASSERT_EQ(test::Run([&] {
                StoreWadInfo(path, static_cast<std::int16_t>(index),
                             static_cast<std::int16_t>(delta), static_cast<std::int16_t>(flags));
              }),
              -1);
  }
  std::string File() const { return home_.Read("quarvel.wdi"); }

  test::TempDir home_;
  std::string wads_, e1_, zombie_;
};

TEST_F(WadInfo, FirstLoadCreatesOneRecord) {
  Scan();
  // Scanning alone does not create the file.
  EXPECT_FALSE(home_.Exists("quarvel.wdi"));
  Store(e1_, 2, 1, -1);
  EXPECT_EQ(File(), Record(e1_, 1, 0));
  EXPECT_EQ(WadInfoTable.WadLoadCount[2], 1);
  Scan();
  EXPECT_EQ(WadInfoTable.WadLoadCount[2], 1);
  EXPECT_EQ(WadInfoTable.WadLoadCount[3], 0);
}

TEST_F(WadInfo, RatingThenTypeRewriteTheSameRecord) {
  Scan();
  // A rating for a WAD never loaded makes a record with count 0.
  Store(zombie_, 3, 0, 32);
  EXPECT_EQ(File(), Record(zombie_, 0, 32));
  Store(zombie_, 3, 0, 33);
  EXPECT_EQ(File(), Record(zombie_, 0, 33));
  Store(zombie_, 3, 1, -1);  // chosen again: counted, flags kept
  EXPECT_EQ(File(), Record(zombie_, 1, 33));
  Store(e1_, 2, 1, -1);
  EXPECT_EQ(File(), Record(zombie_, 1, 33) + Record(e1_, 1, 0));
}

TEST_F(WadInfo, DuplicatesAreAllUpdatedAndTheLaterIsShown) {
  home_.Write("quarvel.wdi", Record(e1_, 1, 2) + Record(zombie_, 7, 0) + Record(e1_, 5, 64));
  Scan();
  EXPECT_EQ(WadInfoTable.WadLoadCount[2], 5);
  EXPECT_EQ(WadInfoTable.WadFlags[2], 64);
  EXPECT_EQ(WadInfoTable.WadLoadCount[3], 7);
  Store(e1_, 2, 1, -1);
  // Both records of E1.WAD gain one load, 1 to 2 and 5 to 6, and each keeps its own flags.
  EXPECT_EQ(File(), Record(e1_, 2, 2) + Record(zombie_, 7, 0) + Record(e1_, 6, 64));
  EXPECT_EQ(WadInfoTable.WadLoadCount[2], 6);
}

TEST_F(WadInfo, KeysMatchExactly) {
  const std::string unpadded = wads_ + "\\E1.WAD";
  std::string lower = e1_;
  // Twelve from the end is the first letter of the padded name, so this key differs in case alone.
  lower[lower.size() - 12] = 'e';
  std::string badLength = Record(zombie_, 9, 1);
  badLength[0] = static_cast<char>(200);  // damaged length byte: matches nothing
  home_.Write("quarvel.wdi", Record(unpadded, 3, 1) + Record(lower, 4, 1) + badLength);
  Scan();
  EXPECT_EQ(WadInfoTable.WadLoadCount[2], 0);
  EXPECT_EQ(WadInfoTable.WadLoadCount[3], 0);
}

TEST_F(WadInfo, LongPathIsCutAndNeverMatchedAgain) {
  const std::string longPath = "C:\\" + std::string(80, 'D') + "\\E1.WAD      ";
  Store(longPath, 1, 1, -1);
  // The full path never equals the cut one in the file, so the second call appends a record
  // instead of counting up.
  Store(longPath, 1, 1, -1);
  const std::string cut = longPath.substr(0, WadPathCapacity);
  EXPECT_EQ(File(), Record(cut, 1, 0) + Record(cut, 1, 0));
}

TEST_F(WadInfo, TruncatedFileIsRepairedKeepingItsRecords) {
  const std::string three = Record(e1_, 3, 32) + Record(zombie_, 1, 1) + Record("C:\\X", 2, 0);
  // 20 bytes are less than a record; the scan drops them and writes the three whole records back.
  home_.Write("quarvel.wdi", three + std::string(20, 'Z'));
  Scan();
  EXPECT_EQ(WadInfoTable.WadLoadCount[2], 3);
  EXPECT_EQ(WadInfoTable.WadFlags[3], 1);
  EXPECT_EQ(File(), three);
  Store(zombie_, 3, 1, -1);
  EXPECT_EQ(File(), Record(e1_, 3, 32) + Record(zombie_, 2, 1) + Record("C:\\X", 2, 0));
}

TEST_F(WadInfo, StoreRepairsWithoutAScanFirst) {
  // Without the repair the new record would start behind the partial one, off the record boundary.
  home_.Write("quarvel.wdi", Record(e1_, 3, 32) + "partial");
  Store(zombie_, 3, 0, 16);
  EXPECT_EQ(File(), Record(e1_, 3, 32) + Record(zombie_, 0, 16));
}

}  // namespace
