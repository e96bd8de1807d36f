#pragma once
// Shared by the name index tests: a directory large enough for its index to
// be kept between runs, in a cache folder of the test's own.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"

namespace name_index_test {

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
  // The one index file kept, or empty.
  std::filesystem::path IndexFile() const {
    for (const auto& entry : std::filesystem::directory_iterator(cache_.Path() / "quarvel")) {
      return entry.path();
    }
    return {};
  }
  static void Replace(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  test::TempDir cache_;
  test::TempDir dir_;
  std::string oldCache_;
};

}  // namespace name_index_test
