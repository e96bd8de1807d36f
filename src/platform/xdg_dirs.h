#pragma once
// The XDG base directories: the variable's value when it is an absolute
// path, else the default below $HOME; empty when neither is known.

#include <cstdlib>
#include <string>
#include <string_view>

namespace dos {

inline std::string XdgBaseDirectory(const char* variable, std::string_view underHome) {
  if (const char* dir = std::getenv(variable); dir != nullptr && dir[0] == '/') return dir;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/" + std::string(underHome);
  }
  return {};
}

inline std::string XdgDataHome() { return XdgBaseDirectory("XDG_DATA_HOME", ".local/share"); }
inline std::string XdgConfigHome() { return XdgBaseDirectory("XDG_CONFIG_HOME", ".config"); }

}  // namespace dos
