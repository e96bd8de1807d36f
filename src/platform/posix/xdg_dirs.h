#pragma once
// The XDG base directories: the variable's value when it is an absolute
// path, else the default below $HOME; empty when neither is known.

#include <cstdlib>
#include <string>
#include <string_view>

namespace dos {

// $HOME, empty when it is not set.
inline std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

inline std::string XdgBaseDirectory(const char* variable, std::string_view underHome) {
  if (const char* dir = std::getenv(variable); dir != nullptr && dir[0] == '/') return dir;
  if (const std::string home = HomeDirectory(); !home.empty()) {
    return home + "/" + std::string(underHome);
  }
  return {};
}

inline std::string XdgDataHome() { return XdgBaseDirectory("XDG_DATA_HOME", ".local/share"); }
inline std::string XdgConfigHome() { return XdgBaseDirectory("XDG_CONFIG_HOME", ".config"); }

}  // namespace dos
