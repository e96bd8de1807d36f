#pragma once
// Recording stand-ins for host programs (the engine, the program itself,
// DOSBox): small sh scripts with the run bit.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

// Writes an executable sh script with this body.
inline void WriteStandIn(const std::filesystem::path& path, const std::string& body) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  chmod(path.c_str(), 0755);
}

// Shell code that appends its arguments, one per line, to a file.
inline std::string RecordArguments(const std::filesystem::path& file) {
  return "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + file.string() + "'";
}

// Shell code that appends the working directory to a file.
inline std::string RecordDirectory(const std::filesystem::path& file) {
  return "pwd >> '" + file.string() + "'";
}

}  // namespace test
