// The name index of a directory: which host names fold to an 8.3 name, in
// memory and as stored between runs for large directories.
#include "platform/name_index.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/stored_name_index.h"
#include "support/harness.h"

namespace {

using dos::host::NameIndex;
using Names = std::vector<std::string>;

TEST(NameIndex, GroupsHostNamesByTheirShortName) {
  const NameIndex index =
      NameIndex::Of({"doom.wad", "DOOM", "Doom.wad", "Long Name.wad", "doom", "DOOM.WAD", "x.y"});
  EXPECT_EQ(index.HostNamesOf("DOOM.WAD"), (Names{"DOOM.WAD", "Doom.wad", "doom.wad"}));
  EXPECT_EQ(index.HostNamesOf("DOOM"), (Names{"DOOM", "doom"}));  // not the DOOM.* names
  EXPECT_EQ(index.HostNamesOf("X.Y"), (Names{"x.y"}));
  EXPECT_EQ(index.HostNamesOf("LONGNA~1.WAD"), Names{});  // long names have no short name
  EXPECT_EQ(index.HostNamesOf("DOO"), Names{});

  const auto again = NameIndex::FromBytes(index.Bytes());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->HostNamesOf("DOOM.WAD"), index.HostNamesOf("DOOM.WAD"));
  EXPECT_EQ(NameIndex::FromBytes("")->HostNamesOf("A"), Names{});
}

TEST(NameIndex, RefusesBytesThatAreNoIndex) {
  using namespace std::string_literals;
  for (const std::string& bytes : {"A\0a"s, "A\0a\0B"s, "\0a\0"s, "A\0\0"s,
                                   "B\0b\0A\0a\0"s,  // out of order
                                   "A\0a\0A\0a\0"s}) {
    EXPECT_FALSE(NameIndex::FromBytes(bytes)) << testing::PrintToString(bytes);
  }
}

TEST(NameIndex, StoredFormBelongsToItsDirectory) {
  using namespace std::string_literals;
  const std::string stamps = "1 2 3 4 5 6 7 8 9\n";
  const std::string records = "A\0a\0"s;
  EXPECT_TRUE(dos::host::ParseNameIndex("quarvel names 1\n/d\n" + stamps + records, "/d"));
  for (const std::string& bytes :
       {"quarvel names 1\n/e\n" + stamps + records,  // another directory's
        "quarvel names 2\n/d\n" + stamps + records, "quarvel names 1\n/d\n1 2 3\n" + records,
        "quarvel names 1\n/d\n1 2 99999999999 4 5 6 7 8 9\n" + records,  // no clock's time
        "quarvel names 1\n/d\n1 2 3 1000000000 5 6 7 8 9\n" + records,
        "quarvel names 1\n/d\n1 2 3 4 5 6 7 8 -9\n" + records}) {
    EXPECT_FALSE(dos::host::ParseNameIndex(bytes, "/d")) << testing::PrintToString(bytes);
  }
}

// A directory large enough for its index to be kept between runs.
class StoredNameIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CACHE_HOME");
    oldCache_ = old != nullptr ? old : "";
    setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
    test::ResetAll();
    for (int i = 0; i < 300; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%03d.txt", i);
      dir_.Write(name, "");
    }
    dir_.Write("sunlust.wad", "");
    Settle();
  }
  void TearDown() override {
    dos::ResetDriveTable();
    if (oldCache_.empty()) {
      unsetenv("XDG_CACHE_HOME");
    } else {
      setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
    }
  }
  // Lets the clock move past the directory's last change, so that what is
  // read now is known to be read after it.
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }
  // A new run of the program: nothing kept in memory.
  int AttributesInNewRun(const char* dosPath) const {
    dos::ResetDriveTable();
    dos::MountDrive('D', HostDir());
    std::uint8_t attr = 0;
    return dos::GetFileAttributes(dosPath, attr);
  }
  std::string HostDir() const { return dir_.Path().string(); }

  test::TempDir cache_;
  test::TempDir dir_;
  std::string oldCache_;
};

TEST_F(StoredNameIndexTest, AnUnchangedDirectoryIsNotReadAgain) {
  const char* dosPath = "D:\\SUNLUST.WAD";
  ASSERT_EQ(AttributesInNewRun(dosPath), 0);
  auto stored = dos::host::LoadNameIndex(HostDir());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->index.HostNamesOf("SUNLUST.WAD"), Names{"sunlust.wad"});

  // What is stored for the unchanged directory is what the next run sees.
  stored->index = NameIndex::Of({"SunLust.wad"});
  dos::host::StoreNameIndex(HostDir(), *stored);
  EXPECT_EQ(AttributesInNewRun(dosPath), dos::ErrFileNotFound);

  // Once the directory changes, it is read again.
  dir_.Write("new.txt", "");
  Settle();
  EXPECT_EQ(AttributesInNewRun(dosPath), 0);
  EXPECT_EQ(dos::host::LoadNameIndex(HostDir())->index.HostNamesOf("SUNLUST.WAD"),
            Names{"sunlust.wad"});

  // Stored bytes that are no index count as none.
  for (const auto& entry : std::filesystem::directory_iterator(cache_.Path() / "quarvel")) {
    std::FILE* file = std::fopen(entry.path().c_str(), "wb");
    std::fputs("quarvel names 1\nrubbish", file);
    std::fclose(file);
  }
  EXPECT_FALSE(dos::host::LoadNameIndex(HostDir()));
  EXPECT_EQ(AttributesInNewRun(dosPath), 0);
}

}  // namespace
