// The auto-warp fallback scan over a 100 MB file whose directory is at the
// front and whose first name is no level, against `cat` of the same file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/launch_choices.h"
#include "launch/auto_warp.h"
#include "launch/program_state.h"
#include "peer.h"
#include "platform/host_bridge.h"
#include "platform/machine.h"

namespace {

void WriteWad(const std::filesystem::path& path, char fill, bool random) {
  constexpr std::size_t Size = 100u << 20;
  std::string bytes(Size, fill);
  if (random) {
    std::mt19937 rng(7);
    for (char& c : bytes) {
      c = static_cast<char>(rng() & 0xFF);
      if (c == 'M') c = 'N';  // no ExMy anywhere
    }
  }
  bytes.replace(0, 12, std::string("PWAD\x01\0\0\0\x0c\0\0\0", 12));
  bytes.replace(12, 16, std::string(16, 'X'));  // a first name that is no level
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(Size));
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "quarvel-bench-warp";
  fs::create_directories(dir);
  dos::ResetMachine();
  ResetProgramState();
  const std::string home = dos::DosPathOf(dir.string());
  const std::string file = (dir / "BIG.WAD").string();

  struct {
    const char* what;
    char fill;
    bool random;
  } cases[] = {{"random bytes (an E every 256 bytes)", 0, true},
               {"no E at all", 'x', false},
               {"nothing but E", 'E', false}};
  for (const auto& c : cases) {
    WriteWad(dir / "BIG.WAD", c.fill, c.random);
    const double ours = bench::MedianMs(7, [&] { FindWarpLevel(home + "\\BIG.WAD"); });
    const double cat = bench::ShellMedianMs(7, "cat '" + file + "' >/dev/null");
    bench::PrintRatio(std::string("auto-warp scan of 100 MB, ") + c.what + " (episode " +
                          std::to_string(LaunchChoices.Episode) + " map " +
                          std::to_string(LaunchChoices.MapChoice) + ")",
                      ours, "cat", cat, 2.0);
  }
  fs::remove_all(dir);
  return 0;
}
