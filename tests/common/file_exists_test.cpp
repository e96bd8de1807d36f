/*
 * Runs FileExists over a table of names in a temporary directory: files count, with or without a
 * path and in either case, while directories and missing names do not.
 */
#include "common/file_exists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.h"

namespace {

TEST(FileExistsTest, PlainFilesOnly) {
  test::ResetAll();
  test::TempDir dir;
  dir.Write("DOOM.WAD", "IWAD");
  dir.Write("SUB/INNER.TXT", "x");
  dir.Write("RO.TXT", "x");
  // A file that can only be read must still count as existing.
  std::filesystem::permissions(dir.Path() / "RO.TXT", std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir.Path() / "EMPTYDIR");
  const struct {
    std::string name;
    bool exists;
  } cases[] = {
      {"DOOM.WAD", true},
      {"doom.wad", true},
      {"SUB\\INNER.TXT", true},
      {dir.Dos() + "\\DOOM.WAD", true},
      {dir.Dos() + "\\SUB\\INNER.TXT", true},
      {"RO.TXT", true},
      {"SUB", false},
      {"EMPTYDIR", false},
      {"MISSING.WAD", false},
      {"DOOM", false},
      {"DOOM.WA?", false},
      {"", false},
      {"*.XYZ", true},
      {"NOWHERE\\*", true},
  };
  // The two names with a star give true although nothing matches them; "DOOM.WA?" gives false.
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
}

}  // namespace
