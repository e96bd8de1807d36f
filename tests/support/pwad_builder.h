#pragma once
// PWADs for the tests: hand-made byte for byte, or built by deutex from raw
// lumps (with a stand-in IWAD that gives deutex the lumps it insists on).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct Lump {
  std::string name;
  std::string data;
};

// "PWAD", the lump data, then the directory.
std::string MakePwad(const std::vector<Lump>& lumps);
// The same as an "IWAD".
std::string MakeIwad(const std::vector<Lump>& lumps);

// The deutex program, when installed.
std::optional<std::filesystem::path> FindDeutex();

// Builds the PWAD with deutex into `wadPath`; false when deutex failed.
bool BuildPwadWithDeutex(const std::filesystem::path& deutex, const std::vector<Lump>& lumps,
                         const std::filesystem::path& wadPath);

}  // namespace test
