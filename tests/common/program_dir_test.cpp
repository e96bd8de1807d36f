// Files of the start directory and the program's own directory.

#include "common/program_dir.h"

#include <gtest/gtest.h>

#include "common/settings.h"
#include "platform/dos/program.h"
#include "support/harness.h"

namespace {

TEST(ProgramDirTest, HomeFileJoinsWithOneBackslash) {
  test::ResetAll();
  struct Case {
    const char* home;
    const char* path;
  };
  // A root such as "C:\" already ends with a backslash, so the join must add one only for the
  // first case.
  for (const Case& c :
       {Case{"C:\\GAMES\\DOOM", "C:\\GAMES\\DOOM\\quarvel.clr"}, Case{"C:\\", "C:\\quarvel.clr"}}) {
    Settings.HomeDir = c.home;
    EXPECT_EQ(HomeFile("quarvel.clr"), c.path);
  }
}

TEST(ProgramDirTest, ProgramDirectoryIsTheDirectoryOfArgumentZero) {
  test::ResetAll();
  // The name after the last backslash is dropped but that backslash stays, unlike in HomeDir,
  // which ends without one except at a root.
  dos::SetProgramArguments("C:\\BIN\\TOOLS\\QUARVEL", {});
  EXPECT_EQ(ProgramDirectory(), "C:\\BIN\\TOOLS\\");
}

}  // namespace
