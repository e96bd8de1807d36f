// Files of records and text, and the DOS error numbers of their failures.
#include "platform/dos/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"
#include "support/write_faults.h"

namespace {

// dir_ is constructed before SetUp runs and destroyed after TearDown, so the drive table is reset
// while the directory still exists. Relative names in the tests resolve in that directory.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  void TearDown() override { dos::ResetDriveTable(); }
  test::TempDir dir_;
};

// One file is written, cut, extended and read back, so each expected number depends on the
// position left by the step before.
TEST_F(FilesTest, RecordsAndTextRoundTrip) {
  dos::File file;
  ASSERT_EQ(dos::FileCreate(file, "DATA.DAT"), 0);
  const std::uint8_t records[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  for (const auto& record : records) EXPECT_EQ(dos::FileWrite(file, record, 4), 0);
  // Three records of 4 bytes leave the position at 12.
  std::uint32_t value = 0;
  EXPECT_EQ(dos::FilePosition(file, value), 0);
  EXPECT_EQ(value, 12u);
  // A seek counts bytes, not records: offset 4 is the start of the second record, whose first byte
  // is 5.
  EXPECT_EQ(dos::FileSeek(file, 4), 0);
  std::uint8_t got[4] = {};
  EXPECT_EQ(dos::FileRead(file, got, 4), 0);
  EXPECT_EQ(got[0], 5);
  // The cut is made at the current position. Reading 4 bytes from offset 4 moved it to 8, so the
  // third record goes, 8 bytes stay and the position is at the end.
  EXPECT_EQ(dos::FileTruncate(file), 0);
  EXPECT_EQ(dos::FileSize(file, value), 0);
  EXPECT_EQ(value, 8u);
  bool atEnd = false;
  EXPECT_EQ(dos::FileEof(file, atEnd), 0);
  EXPECT_TRUE(atEnd);
  // Writing goes on at offset 8. FileWriteText adds nothing to its text and FileWriteLine adds CR
  // LF, so the file ends with 8 + 2 + 4 = 14 bytes.
  EXPECT_EQ(dos::FileWriteText(file, "ab"), 0);
  EXPECT_EQ(dos::FileWriteLine(file, "cd"), 0);
  EXPECT_EQ(dos::FileClose(file), 0);
  EXPECT_EQ(dir_.Read("DATA.DAT"), std::string("\1\2\3\4\5\6\7\10ab"
                                               "cd\r\n",
                                               14));

  // The full DOS path in lower case finds the file created as DATA.DAT.
  ASSERT_EQ(dos::FileOpenReadWrite(file, dir_.Dos() + "\\data.dat"), 0);
  std::size_t count = 0;
  char bytes[32];
  // FileReadSome takes a short read as success: 14 of the 32 bytes asked for, then 0 at the end.
  // FileRead fails when it can't get all it was asked for.
  EXPECT_EQ(dos::FileReadSome(file, bytes, sizeof bytes, count), 0);
  EXPECT_EQ(count, 14u);
  EXPECT_EQ(dos::FileReadSome(file, bytes, sizeof bytes, count), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(dos::FileClose(file), 0);
}

// The same File serves every call, so a failed open or create must leave it closed for the IsOpen
// check and the ErrFileNotOpen results to hold.
TEST_F(FilesTest, FailuresCarryDosErrorNumbers) {
  dir_.Write("three.bin", "abc");
  std::filesystem::create_directory(dir_.Path() / "sub");
  dos::File file;
  // A missing last name is "file not found"; a parent that is missing, or is a plain file such as
  // three.bin, is "path not found".
  EXPECT_EQ(dos::FileOpenRead(file, "missing.txt"), dos::ErrFileNotFound);
  EXPECT_EQ(dos::FileOpenRead(file, "nodir\\file.txt"), dos::ErrPathNotFound);
  EXPECT_EQ(dos::FileOpenRead(file, "three.bin\\file.txt"), dos::ErrPathNotFound);
  EXPECT_EQ(dos::FileCreate(file, "nodir\\file.txt"), dos::ErrPathNotFound);
  EXPECT_EQ(dos::FileOpenRead(file, "Q:\\file.txt"), dos::ErrInvalidDrive);
  // A directory can't be opened for writing, created over or erased as a file; all three give
  // access denied.
  EXPECT_EQ(dos::FileOpenReadWrite(file, "SUB"), dos::ErrAccessDenied);
  EXPECT_EQ(dos::FileCreate(file, "sub"), dos::ErrAccessDenied);
  EXPECT_EQ(dos::FileErase("sub"), dos::ErrAccessDenied);
  EXPECT_EQ(dos::FileErase("missing.txt"), dos::ErrFileNotFound);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(dos::FileClose(file), dos::ErrFileNotOpen);
  EXPECT_EQ(dos::FileWrite(file, "x", 1), dos::ErrFileNotOpen);

  ASSERT_EQ(dos::FileOpenRead(file, "THREE.BIN"), 0);
  char bytes[4];
  EXPECT_EQ(dos::FileRead(file, bytes, 4), dos::ErrDiskRead);     // past the end
  EXPECT_EQ(dos::FileWrite(file, "x", 1), dos::ErrAccessDenied);  // opened for reading
  EXPECT_EQ(dos::FileClose(file), 0);

  if (geteuid() != 0) {  // permission bits do not stop root
    chmod((dir_.Path() / "three.bin").c_str(), 0444);
    std::uint8_t attr = 0;
    // Mode 0444 has no write bit, which is reported as the read-only attribute next to archive.
    EXPECT_EQ(dos::GetFileAttributes("three.bin", attr), 0);
    EXPECT_EQ(attr, dos::AttrArchive | dos::AttrReadOnly);
    EXPECT_EQ(dos::FileOpenReadWrite(file, "three.bin"), dos::ErrAccessDenied);
  }
}

TEST_F(FilesTest, EraseAndRename) {
  dir_.Write("a.tmp", "new");
  dir_.Write("B.DAT", "old");
  dir_.Write("c.txt", "c");
  EXPECT_EQ(dos::FileRename("A.TMP", "b.dat"), dos::ErrAccessDenied);  // the target exists
  EXPECT_EQ(dos::FileRename("missing", "x"), dos::ErrFileNotFound);
  // The source is found as c.txt despite its upper-case spelling, and the erase below finds
  // Renamed.txt in yet another case.
  EXPECT_EQ(dos::FileRename("C.TXT", "Renamed.txt"), 0);
  EXPECT_EQ(dir_.Read("Renamed.txt"), "c");
  EXPECT_EQ(dos::FileErase("renamed.TXT"), 0);
  EXPECT_FALSE(dir_.Exists("Renamed.txt"));
}

// A created file replaces its target whole, when it is closed; until then,
// and after any failure, the old file stays as it was.
TEST_F(FilesTest, ACreatedFileReplacesItsTargetOnlyWhenClosedComplete) {
  namespace fs = std::filesystem;
  // Returns the first error of create, write and close. After a failed write the File goes out of
  // scope unclosed, which must drop the new text.
  const auto write = [](const char* name, std::string_view text) {
    dos::File file;
    int error = dos::FileCreate(file, name);
    if (error == 0) error = dos::FileWriteText(file, text);
    return error != 0 ? error : dos::FileClose(file);
  };
  dir_.Write("OLD.TXT", "old");
  // The mode is set apart from a usual default, so that finding 0600 later shows it was carried
  // over from the old file.
  chmod((dir_.Path() / "OLD.TXT").c_str(), 0600);
  {
    dos::File file;
    ASSERT_EQ(dos::FileCreate(file, "old.txt"), 0);
    ASSERT_EQ(dos::FileWriteText(file, "new"), 0);
    EXPECT_EQ(dir_.Read("OLD.TXT"), "old");  // not yet
    ASSERT_EQ(dos::FileClose(file), 0);
  }
  EXPECT_EQ(dir_.Read("OLD.TXT"), "new");
  struct stat st {};
  ASSERT_EQ(stat((dir_.Path() / "OLD.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the old file's permission bits
  // The directory holds nothing else, so no temporary file was left behind.
  EXPECT_EQ(test::Entries(dir_.Path()), (std::set<std::string>{"OLD.TXT"}));

  // Left without a close (the program ended): dropped.
  {
    dos::File file;
    ASSERT_EQ(dos::FileCreate(file, "OLD.TXT"), 0);
    ASSERT_EQ(dos::FileWriteText(file, "lost"), 0);
  }
  EXPECT_EQ(dir_.Read("OLD.TXT"), "new");
  EXPECT_EQ(test::Entries(dir_.Path()), (std::set<std::string>{"OLD.TXT"}));

  // A full disk, at once or after two bytes: 101, the old file kept whole.
  for (rlim_t room : {0, 2}) {
    SCOPED_TRACE(room);
    // The limit lasts for one pass of the loop. "longer text" has 11 bytes, so it fits in neither
    // 0 nor 2.
    test::FullDisk full(room);
    EXPECT_EQ(write("OLD.TXT", "longer text"), dos::ErrDiskWrite);
  }
  EXPECT_EQ(dir_.Read("OLD.TXT"), "new");
  EXPECT_EQ(test::Entries(dir_.Path()), (std::set<std::string>{"OLD.TXT"}));

  // Killed between the write and the close: files_e2e_test.cpp.

  // A read-only file is not replaced.
  dir_.Write("RO.TXT", "keep");
  chmod((dir_.Path() / "RO.TXT").c_str(), 0444);
  if (geteuid() != 0) {
    // The refusal may come from the create or from the close, as write returns whichever error is
    // first.
    EXPECT_EQ(write("RO.TXT", "x"), dos::ErrAccessDenied);
    EXPECT_EQ(dir_.Read("RO.TXT"), "keep");
  }
}

// The new file has to be made somewhere before it replaces the target, and that must work neither
// by replacing the link nor by writing through a link that already has the chosen name.
TEST_F(FilesTest, ACreatedFileGoesThroughALinkToItsTargetAndNeverThroughAPlantedOne) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_.Path() / "real");
  dir_.Write("real/conf.dat", "old");
  chmod((dir_.Path() / "real" / "conf.dat").c_str(), 0640);
  fs::create_symlink("real/conf.dat", dir_.Path() / "conf.dat");
  // Links planted where a writer might put its new file lead elsewhere.
  dir_.Write("victim", "victim");
  // Both directories get such links, since the new file could be made next to the link or next to
  // its target.
  for (const char* planted : {"conf.new", ".conf.dat", "real/.conf.dat", "real/conf.new"}) {
    fs::create_symlink(dir_.Path() / "victim", dir_.Path() / planted);
  }
  dos::File file;
  ASSERT_EQ(dos::FileCreate(file, "CONF.DAT"), 0);
  ASSERT_EQ(dos::FileWriteText(file, "new"), 0);
  ASSERT_EQ(dos::FileClose(file), 0);
  // Reading conf.dat alone would not tell a followed link from a replaced one, so the link and the
  // file in real are checked separately.
  EXPECT_TRUE(fs::is_symlink(dir_.Path() / "conf.dat"));
  EXPECT_EQ(dir_.Read("real/conf.dat"), "new");
  struct stat st {};
  ASSERT_EQ(stat((dir_.Path() / "real" / "conf.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir_.Read("victim"), "victim");

  // A link whose target does not exist yet: the target is created.
  fs::create_symlink("real/later.dat", dir_.Path() / "later.dat");
  // A dangling link must not be taken for a missing file and replaced by a plain one.
  ASSERT_EQ(dos::FileCreate(file, "later.dat"), 0);
  ASSERT_EQ(dos::FileWriteText(file, "made"), 0);
  ASSERT_EQ(dos::FileClose(file), 0);
  EXPECT_TRUE(fs::is_symlink(dir_.Path() / "later.dat"));
  EXPECT_EQ(dir_.Read("real/later.dat"), "made");
}

}  // namespace
