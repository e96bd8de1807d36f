#pragma once
// A directory of this process's own for the files a target writes, since
// libFuzzer's -jobs and -fork run several processes at once. It goes at exit.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dos/host_path_bridge.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"

namespace fuzz {

inline const std::filesystem::path& OwnDirectory() {
  static const std::filesystem::path dir = [] {
    // An 8.3 name of its own: a long one would be known to the program by an
    // alias, and aliases move while other processes come and go beside it.
    char name[16];
    std::snprintf(name, sizeof name, "qf%06x", static_cast<unsigned>(getpid()) & 0xFFFFFFu);
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path);
    return path;
  }();
  // Registered once dir is made, so that it runs before dir is destroyed.
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code ignored;
             std::filesystem::remove_all(dir, ignored);
           }) == 0;
  }();
  (void)removedAtExit;
  return dir;
}

// A fresh headless machine working in the target's own directory, which is
// also drive D:.
inline const std::filesystem::path& StartInOwnDrive() {
  const auto& dir = OwnDirectory();
  std::error_code ignored;
  std::filesystem::current_path(dir, ignored);
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  dos::MountDrive('D', dir.string());
  return dir;
}

}  // namespace fuzz
