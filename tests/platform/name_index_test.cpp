// The name index of a directory: which host names fold to an 8.3 name, in
// memory and as stored between runs for large directories.
#include "platform/names/name_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/files.h"
#include "platform/names/stored_name_index.h"
#include "stored_index_fixture.h"

namespace {

using dos::host::NameIndex;
using name_index_test::StoredNameIndexTest;
using Names = std::vector<std::string>;

TEST(NameIndex, GroupsHostNamesByTheirShortName) {
  const NameIndex index =
      NameIndex::Of({"doom.wad", "DOOM", "Doom.wad", "Long Name.wad", "doom", "DOOM.WAD", "x.y"});
  EXPECT_EQ(index.HostNamesOf("DOOM.WAD"), (Names{"DOOM.WAD", "Doom.wad", "doom.wad"}));
  EXPECT_EQ(index.HostNamesOf("DOOM"), (Names{"DOOM", "doom"}));  // not the DOOM.* names
  EXPECT_EQ(index.HostNamesOf("X.Y"), (Names{"x.y"}));
  EXPECT_EQ(index.HostNamesOf("LONGNA~1.WAD"), Names{});  // long names have no short name
  EXPECT_EQ(index.HostNamesOf("DOO"), Names{});

  const auto again = NameIndex::FromBytes(std::string(index.Bytes()));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->HostNamesOf("DOOM.WAD"), index.HostNamesOf("DOOM.WAD"));
  EXPECT_EQ(NameIndex::FromBytes("")->HostNamesOf("A"), Names{});
}

// Any name, 8.3 or not, is asked for without regard to case; a long name
// never answers for a short one, nor the other way.
TEST(NameIndex, FindsAnyNameWithoutRegardToCase) {
  const NameIndex index = NameIndex::Of({"freedoom1.wad", "FreeDoom1.WAD", "Doom.wad", "doom.wad",
                                         "Long Name.wad", "freedoom2.wad.bak"});
  EXPECT_EQ(index.HostNamesInAnyCase("freedoom1.wad"), (Names{"FreeDoom1.WAD", "freedoom1.wad"}));
  EXPECT_EQ(index.HostNamesInAnyCase("FREEDOOM1.WAD"), (Names{"FreeDoom1.WAD", "freedoom1.wad"}));
  EXPECT_EQ(index.HostNamesInAnyCase("doom.wad"), (Names{"Doom.wad", "doom.wad"}));
  EXPECT_EQ(index.HostNamesInAnyCase("long name.WAD"), (Names{"Long Name.wad"}));
  EXPECT_EQ(index.HostNamesInAnyCase("freedoom2.wad"), Names{});
  EXPECT_EQ(index.HostNamesOf("FREEDOOM1.WAD"), Names{});  // no 8.3 name is that
  const auto again = NameIndex::FromBytes(std::string(index.Bytes()));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->HostNamesInAnyCase("Freedoom1.wad"), (Names{"FreeDoom1.WAD", "freedoom1.wad"}));
}

TEST(NameIndex, RefusesBytesThatAreNoIndex) {
  using namespace std::string_literals;
  for (const std::string& bytes : {"A\0a"s, "A\0a\0B"s, "\0a\0"s, "A\0\0"s,
                                   "B\0b\0A\0a\0"s,  // out of order
                                   "A\0a\0A\0a\0"s}) {
    EXPECT_FALSE(NameIndex::FromBytes(bytes)) << testing::PrintToString(bytes);
  }
}

// The stored form is of its directory, with stamps a clock can give, and is
// whole: the header says how many bytes of records and how many records
// follow, and the table of their starts comes after them.
TEST(NameIndex, StoredFormBelongsToItsDirectoryAndIsWhole) {
  using namespace std::string_literals;
  const std::string head = "quarvel names 4\n/d\n";
  const std::string stamps = "1 2 3 4 5 6 7 8 9\n";
  const std::string records = "A\0a\0B\0b\0"s;
  const std::string table = "\0\0\0\0\4\0\0\0"s;
  const auto whole = dos::host::ParseNameIndex(head + stamps + "8 2\n" + records + table, "/d");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->index.HostNamesOf("B"), Names{"b"});
  EXPECT_TRUE(dos::host::ParseNameIndex(head + stamps + "0 0\n", "/d"));  // an empty directory
  for (const std::string& bytes :
       {"quarvel names 4\n/e\n" + stamps + "8 2\n" + records + table,  // another directory's
        "quarvel names 3\n/d\n" + stamps + "8\n" + records,            // the form before the table
        "quarvel names 2\n/d\n" + stamps + records,                    // before the length
        "quarvel names 1\n/d\n" + stamps + records,  // an older one, without long names
        head + "1 2 3\n8 2\n" + records + table,
        head + "1 2 99999999999 4 5 6 7 8 9\n8 2\n" + records + table,  // no clock's time
        head + "1 2 3 1000000000 5 6 7 8 9\n8 2\n" + records + table,
        head + "1 2 3 4 5 6 7 8 -9\n8 2\n" + records + table,
        head + stamps + "8 2\n" + records + table.substr(0, 4),   // cut short in the table
        head + stamps + "8 2\n" + records,                        // cut before it
        head + stamps + "8 2\n",                                  // cut right after the header
        head + stamps,                                            // cut within it
        head + stamps + "4 1\n" + records + table,                // more than it says
        head + stamps + "8 3\n" + records + table + "\0\0\0\0"s,  // more records than fit
        head + stamps + "18446744073709551615 2\n" + records + table,
        head + stamps + "+8 2\n" + records + table, head + stamps + "8 2 \n" + records + table,
        head + stamps + "8\n" + records + table, head + stamps + "\n" + records + table}) {
    EXPECT_FALSE(dos::host::ParseNameIndex(bytes, "/d")) << testing::PrintToString(bytes);
  }
}

// A stored table is taken as it is: wherever its starts point, a lookup
// stays within the bytes and answers in ascending order.
TEST(NameIndex, AStoredTableIsSafeWhereverItPoints) {
  using namespace std::string_literals;
  const std::string records = "A\0b\0A\0a\0C"s;
  // Out of order, a record without its NULs, a start beyond the records.
  const std::string table = "\0\0\0\0\4\0\0\0\x08\0\0\0\xff\xff\0\0"s;
  const NameIndex index = NameIndex::FromTable(nullptr, records, table);
  EXPECT_EQ(index.HostNamesOf("A"), (Names{"a", "b"}));
  EXPECT_EQ(index.HostNamesOf("C"), Names{});
  EXPECT_EQ(NameIndex::FromTable(nullptr, records, "\1\0"s).HostNamesOf("A"), Names{});
}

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
    std::fputs("quarvel names 4\nrubbish", file);
    std::fclose(file);
  }
  EXPECT_FALSE(dos::host::LoadNameIndex(HostDir()));
  EXPECT_EQ(AttributesInNewRun(dosPath), 0);
}

// What stands in the index's place and is not a whole index in a regular
// file is no index: the directory is read again. (A FIFO: the e2e test.)
TEST_F(StoredNameIndexTest, AnythingButAWholeIndexInItsPlaceIsNone) {
  const char* dosPath = "D:\\SUNLUST.WAD";
  ASSERT_EQ(AttributesInNewRun(dosPath), 0);
  const std::filesystem::path file = IndexFile();
  ASSERT_FALSE(file.empty());
  std::string whole;
  {
    std::ifstream in(file, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  // SUNLUST.WAD's record is the last one; four lines make the header.
  const std::size_t lastRecord = whole.rfind("SUNLUST.WAD");
  std::size_t records = 0;
  for (int line = 0; line < 4; ++line) records = whole.find('\n', records) + 1;
  ASSERT_NE(lastRecord, std::string::npos);
  const struct {
    const char* what;
    std::function<void()> put;
  } cases[] = {
      {"cut between two records", [&] { Replace(file, whole.substr(0, lastRecord)); }},
      {"cut right after the header", [&] { Replace(file, whole.substr(0, records)); }},
      {"a directory", [&] { std::filesystem::create_directory(file); }},
      {"a link to the whole index",
       [&] {
         Replace(file.string() + ".whole", whole);
         std::filesystem::create_symlink(file.string() + ".whole", file);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file);
    c.put();
    EXPECT_FALSE(dos::host::LoadNameIndex(HostDir()));
    EXPECT_EQ(AttributesInNewRun(dosPath), 0);
  }
}

}  // namespace
