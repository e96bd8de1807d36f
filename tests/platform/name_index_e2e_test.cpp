// A FIFO in the place of a kept name index: it is no index, and the program
// does not wait for a writer that never comes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/files.h"
#include "platform/names/stored_name_index.h"
#include "stored_index_fixture.h"

namespace {

using name_index_test::StoredNameIndexTest;

TEST_F(StoredNameIndexTest, AFifoInTheIndexPlaceIsNoIndexAndNothingWaits) {
  const char* dosPath = "D:\\SUNLUST.WAD";
  ASSERT_EQ(AttributesInNewRun(dosPath), 0);
  const std::filesystem::path file = IndexFile();
  ASSERT_FALSE(file.empty());
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  // In a process of its own, which a wait would keep from ending.
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(20);
    const bool none = !dos::host::LoadNameIndex(HostDir());
    _exit(none && AttributesInNewRun(dosPath) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "the load waited for a writer";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
