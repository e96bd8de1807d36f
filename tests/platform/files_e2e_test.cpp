// A program killed while it writes a file leaves the old file whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"
#include "support/write_faults.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  void TearDown() override { dos::ResetDriveTable(); }
  test::TempDir dir_;
};

TEST_F(FilesTest, KilledBetweenTheWriteAndTheCloseTheOldFileIsWhole) {
  dir_.Write("OLD.TXT", "old");
  EXPECT_TRUE(test::RunKilledAfter([] {
    static dos::File file;
    if (dos::FileCreate(file, "OLD.TXT") == 0) (void)dos::FileWriteText(file, "killed");
  }));
  EXPECT_EQ(dir_.Read("OLD.TXT"), "old");
}

}  // namespace
