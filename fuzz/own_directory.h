#pragma once
// A directory of this process's own for the files a target writes, since
// libFuzzer's -jobs and -fork run several processes at once. It goes at exit.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dos/host_path_bridge.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"

namespace fuzz {

inline const std::filesystem::path& OwnDirectory(const char* target) {
  static const std::filesystem::path dir = [target] {
    auto path = std::filesystem::temp_directory_path() /
                (std::string("quarvel-fuzz-") + target + "-" + std::to_string(getpid()));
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
// also drive D: (its DOS path holds no alias that another process's files in
// the temporary directory could shift).
inline const std::filesystem::path& StartInOwnDrive(const char* target) {
  const auto& dir = OwnDirectory(target);
  std::error_code ignored;
  std::filesystem::current_path(dir, ignored);
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  dos::MountDrive('D', dir.string());
  return dir;
}

}  // namespace fuzz
