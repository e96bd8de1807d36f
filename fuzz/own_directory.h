#pragma once
// A directory of this process's own for the files a target writes, since
// libFuzzer's -jobs and -fork run several processes at once. It goes at exit.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

}  // namespace fuzz
