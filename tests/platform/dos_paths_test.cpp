// Path expansion, splitting, search along a directory list and the current
// directories of the drives.
#include "platform/dos/dos_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"

namespace {

// Checks how DOS paths are expanded, split, searched for and mapped to host paths, and how each
// drive keeps its own current directory. The fixture resets the shared state, builds "Sub Dir
// Long/deep" in a temporary directory and keeps that directory's DOS path in here_, from which
// expected results are built. The tests rely on the temporary directory being the current one,
// since relative names resolve against it. The drive table outlives a test, so TearDown resets it.
class DosPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    std::filesystem::create_directories(dir_.Path() / "Sub Dir Long" / "deep");
    here_ = dir_.Dos();
  }
  void TearDown() override { dos::ResetDriveTable(); }
  test::TempDir dir_;
  std::string here_;
};

// The search goes on behind the inserted text, so a `with` that contains `what` is not replaced
// again. `what` must not be empty: it would be found at every position and the loop would not end.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

TEST_F(DosPathsTest, FExpandResolvesDotsAgainstTheCurrentDirectoryAndUpperCases) {
  // The cut drops the backslash too, so a directory right below the root gives "C:", and adding
  // "\\BAR" still makes a valid path.
  const std::string parent = here_.substr(0, here_.rfind('\\'));
  const struct {
    const char* path;
    std::string expanded;  // {here} is the current directory
  } cases[] = {
      {"foo.txt", "{here}\\FOO.TXT"},
      {".\\foo.txt", "{here}\\FOO.TXT"},
      {"sub\\..\\x", "{here}\\X"},
      {"..\\bar", parent + "\\BAR"},
      {"", "{here}"},
      {"C:\\a\\.\\b\\..\\c.txt", "C:\\A\\C.TXT"},
      {"c:/x/y", "C:\\X\\Y"},
      {"\\", "C:\\"},
      {"C:\\..\\..", "C:\\"},
      {"C:\\DOOM\\", "C:\\DOOM\\"},
      {"c:doom.exe", "{here}\\DOOM.EXE"},
      {"D:FOO", "D:\\FOO"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::FExpand(c.path), Replace(c.expanded, "{here}", here_)) << c.path;
  }
}

TEST_F(DosPathsTest, FSplitCutsDirectoryNameAndExtension) {
  // Directory, name and extension joined again give the path: the directory keeps its final
  // backslash or colon, the extension its dot. Only the last dot after the last backslash counts,
  // so the one in "A.B" cuts nothing.
  const struct {
    const char *path, *dir, *name, *ext;
  } cases[] = {
      {"C:\\DOOM\\DOOM.EXE", "C:\\DOOM\\", "DOOM", ".EXE"},
      {"QUARVEL", "", "QUARVEL", ""},
      {"C:QUARVEL.CFG", "C:", "QUARVEL", ".CFG"},
      {"C:\\A.B\\NAME", "C:\\A.B\\", "NAME", ""},
      {"ARCHIVE.TAR.GZ", "", "ARCHIVE.TAR", ".GZ"},
      {"C:\\", "C:\\", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    std::string dir, name, ext;
    dos::FSplit(c.path, dir, name, ext);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
}

TEST_F(DosPathsTest, FSearchLooksHereThenAlongTheListAndSkipsDirectories) {
  dir_.Write("Sub Dir Long/quarvel.cfg", "x");
  std::filesystem::create_directory(dir_.Path() / "QUARVEL.CFG.d");
  const std::string sub = here_ + "\\SUBDIR~1";
  EXPECT_EQ(dos::FSearch("QUARVEL.CFG", "C:\\NOWHERE;;" + sub), sub + "\\QUARVEL.CFG");
  EXPECT_EQ(dos::FSearch("QUARVEL.CFG", "C:\\NOWHERE"), "");
  dir_.Write("quarvel.cfg", "y");
  // Both directories hold the file now. The current one wins, and the name comes back as typed,
  // without a directory.
  EXPECT_EQ(dos::FSearch("quarvel.cfg", sub), "quarvel.cfg");
  // "deep" is now a directory in both places searched, so nothing is left to find.
  std::filesystem::create_directory(dir_.Path() / "DEEP");
  EXPECT_EQ(dos::FSearch("deep", sub), "");
}

TEST_F(DosPathsTest, ChangeDirMovesTheHostWorkingDirectoryAndEachDriveKeepsItsOwn) {
  const auto sub = dir_.Path() / "Sub Dir Long";
  EXPECT_EQ(dos::GetCurrentDir(), here_);
  EXPECT_EQ(dos::ChangeDir("subdir~1"), 0);
  EXPECT_EQ(std::filesystem::current_path(), sub);
  EXPECT_EQ(dos::GetCurrentDir(), here_ + "\\SUBDIR~1");
  EXPECT_EQ(dos::ChangeDir("nothere"), dos::ErrPathNotFound);
  EXPECT_EQ(dos::ChangeDir(".."), 0);
  EXPECT_EQ(dos::GetCurrentDir(), here_);
  EXPECT_EQ(dos::ChangeDir("E:\\"), dos::ErrInvalidDrive);

  dos::MountDrive('d', dir_.Path().string());
  EXPECT_TRUE(dos::DriveExists('D'));
  EXPECT_FALSE(dos::DriveExists('E'));
  EXPECT_EQ(dos::ChangeDir("D:\\SUBDIR~1\\DEEP"), 0);  // another drive: only its own directory
  EXPECT_EQ(dos::GetCurrentDir(), here_);
  EXPECT_EQ(dos::FExpand("D:x"), "D:\\SUBDIR~1\\DEEP\\X");
  EXPECT_EQ(dos::ChangeDrive('D'), 0);
  EXPECT_EQ(dos::CurrentDrive(), 'D');
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\SUBDIR~1\\DEEP");
  EXPECT_EQ(std::filesystem::current_path(), sub / "deep");
  EXPECT_EQ(dos::ChangeDrive('C'), 0);
  EXPECT_EQ(dos::GetCurrentDir(), here_);
  EXPECT_EQ(dos::ChangeDrive('E'), dos::ErrInvalidDrive);
  // C: is current and its root contains this directory too, so the answer comes from the deeper
  // mount, not from the current drive.
  EXPECT_EQ(dos::DosPathOf((sub / "deep").string()), "D:\\SUBDIR~1\\DEEP");  // longest drive
  // NEW does not exist, so the rest of the path keeps the case it was typed in.
  EXPECT_EQ(dos::HostPathOf("D:\\SUBDIR~1\\NEW\\File.Txt"), (sub / "NEW" / "File.Txt").string());

  dos::ResetDriveTable();
  EXPECT_FALSE(dos::DriveExists('D'));
  EXPECT_EQ(dos::GetCurrentDir(), here_);
}

}  // namespace
