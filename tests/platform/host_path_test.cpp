// Making folders on the host, with whatever parents are missing.
#include "platform/posix/host_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

TEST(MakeHostDirectories, MakesWhatIsMissingAndRefusesAFileInTheWay) {
  test::ResetAll();
  const test::TempDir dir;
  const fs::path deep = dir.Path() / "a" / "b" / "c";
  EXPECT_TRUE(dos::MakeHostDirectories(deep.string(), 0755));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(dos::MakeHostDirectories(deep.string(), 0755)) << "already there";
  // Here only the last part is missing, and the existing parent must not count as a failure.
  EXPECT_TRUE(dos::MakeHostDirectories((dir.Path() / "a" / "d").string(), 0755));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "a" / "d"));
  dir.Write("file", "x");
  // Finding something at the path is not enough for success: it must be a folder. Nor can a file
  // serve as a parent, so the path below it fails too.
  EXPECT_FALSE(dos::MakeHostDirectories((dir.Path() / "file").string(), 0755));
  EXPECT_FALSE(dos::MakeHostDirectories((dir.Path() / "file" / "below").string(), 0755));
}

}  // namespace
