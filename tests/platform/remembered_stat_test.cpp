// Host paths looked at once per stretch of work: what the host said stays
// until the program waits for the player, runs another program or changes
// the host's files itself.
#include "platform/posix/remembered_stat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "support/harness.h"

namespace {

class RememberedStatTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  void TearDown() override { test::ResetAll(); }
  bool Exists(const std::string& name) const {
    return dos::FSearch(name, "") == name;  // a file of that name in the current folder
  }
  test::TempDir dir_;
};

TEST_F(RememberedStatTest, OnlyARememberingProgramTrustsWhatTheHostSaidBefore) {
  EXPECT_FALSE(Exists("LATER.TXT"));
  dir_.Write("LATER.TXT", "x");
  EXPECT_TRUE(Exists("LATER.TXT")) << "not remembering: every look is fresh";
  dos::host::RememberStats();
  EXPECT_FALSE(Exists("AFTER.TXT"));
  dir_.Write("AFTER.TXT", "x");
  EXPECT_FALSE(Exists("AFTER.TXT")) << "within a stretch the host is as it was";
  dos::host::ForgetRememberedStats();
  EXPECT_TRUE(Exists("AFTER.TXT"));
  std::filesystem::remove(dir_.Path() / "AFTER.TXT");
  EXPECT_TRUE(Exists("AFTER.TXT"));
  static_cast<void>(dos::KeyPressed());  // no key: the program waits for the player
  EXPECT_FALSE(Exists("AFTER.TXT"));
}

TEST_F(RememberedStatTest, ThisProgramsOwnChangesShowAtOnce) {
  std::filesystem::create_directory(dir_.Path() / "SUB");
  dos::host::RememberStats();
  const std::string here = dos::GetCurrentDir();
  ASSERT_EQ(dos::ChangeDir("SUB"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), here + "\\SUB");
  ASSERT_EQ(dos::ChangeDir(".."), 0);
  EXPECT_EQ(dos::GetCurrentDir(), here);
  EXPECT_FALSE(Exists("MADE.TXT"));
  dos::File file;
  ASSERT_EQ(dos::FileCreate(file, "MADE.TXT"), 0);
  ASSERT_EQ(dos::FileClose(file), 0);
  EXPECT_TRUE(Exists("MADE.TXT"));
  ASSERT_EQ(dos::FileRename("MADE.TXT", "MOVED.TXT"), 0);
  EXPECT_FALSE(Exists("MADE.TXT"));
  EXPECT_TRUE(Exists("MOVED.TXT"));
  ASSERT_EQ(dos::FileErase("MOVED.TXT"), 0);
  EXPECT_FALSE(Exists("MOVED.TXT"));
}

}  // namespace
