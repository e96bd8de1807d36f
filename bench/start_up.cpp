// Start-up inside a folder of 10,000 and of 100,000 entries against the same
// start in a small folder: the program runs from its launch question to an
// Esc (exit code 200). And the command search along PATH through /usr/bin
// against the same search along a PATH of one empty folder, with and without
// the index of /usr/bin that an earlier run keeps.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "peer.h"
#include "platform/command_interpreter.h"
#include "platform/host_bridge.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

// A QUARVEL.CFG the program accepts: modem on COM1, DOOM v1.666, load once.
void WriteConfig(const fs::path& dir) {
  std::string cfg(558, '\0');
  const auto text = [&](std::size_t at, const std::string& value) {
    cfg[at] = static_cast<char>(value.size());
    cfg.replace(at + 1, value.size(), value);
  };
  cfg[0] = 1;
  cfg[1] = 1;
  cfg[23] = 1;
  text(24, "C:\\WADS");
  text(448, "C:\\DOOM");
  cfg[494] = 3;
  cfg[496] = 1;
  cfg[497] = 1;
  for (int i = 0; i < 9; ++i) cfg[548 + static_cast<std::size_t>(i)] = static_cast<char>(0x71 + i);
  std::ofstream(dir / "QUARVEL.CFG", std::ios::binary) << cfg;
}

// `parent` holds `count` files and the folder "doom" the program starts in.
fs::path MakeStartFolder(const fs::path& parent, int count) {
  fs::remove_all(parent);
  fs::create_directories(parent / "doom");
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "file%06d.wad", i);
    bench::MakeEmptyFile(parent.string(), name);
  }
  WriteConfig(parent / "doom");
  return parent / "doom";
}

// Median start-up times in `big` and in `small`, taken in turns.
void StartMs(const fs::path& big, const fs::path& small, int rounds, double& inBig,
             double& inSmall) {
  std::vector<double> bigTimes, smallTimes;
  for (int i = 0; i < rounds; ++i) {
    bigTimes.push_back(bench::RunChild({QUARVEL_BINARY, "STARTUP"}, "\x1b", big.string()).wallMs);
    smallTimes.push_back(
        bench::RunChild({QUARVEL_BINARY, "STARTUP"}, "\x1b", small.string()).wallMs);
  }
  inBig = bench::Median(bigTimes);
  inSmall = bench::Median(smallTimes);
}

double SearchMs(const std::string& path, int rounds) {
  setenv("PATH", path.c_str(), 1);
  return bench::MedianMs(rounds, [] {
    dos::ResetDriveTable();
    dos::CommandInterpreter().RunLine("qvnosuch");
  });
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / "quarvel-bench-start";
  const fs::path small = MakeStartFolder(root / "small", 10);
  const int code = bench::RunChild({QUARVEL_BINARY, "STARTUP"}, "\x1b", small.string()).exitCode;
  if (code != 200) {
    std::printf("start-up: the program ended with %d, not 200, at the first Esc\n", code);
    return 1;
  }
  for (const int count : {10000, 100000}) {
    const fs::path big = MakeStartFolder(root / "big", count);
    double inBig = 0, inSmall = 0;
    StartMs(big, small, 15, inBig, inSmall);
    bench::PrintRatio("start-up in a folder inside one of " + std::to_string(count) + " entries",
                      inBig, "the start in a small folder", inSmall, 2.0);
  }
  fs::remove_all(root / "big");

  dos::ResetMachine();
  dos::StartHeadlessBackend();
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  fs::create_directories(root / "empty");
  // What runs keep between them goes to a cache folder of the benchmark's own.
  const fs::path cache = root / "cache";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::vector<double> firstRuns;
  for (int i = 0; i < 21; ++i) {
    fs::remove_all(cache);
    firstRuns.push_back(SearchMs("/usr/bin", 1));
  }
  const double firstRun = bench::Median(firstRuns);
  const double usrBin = SearchMs("/usr/bin", 21);
  const double empty = SearchMs((root / "empty").string(), 21);
  setenv("PATH", savedPath.c_str(), 1);
  bench::PrintRatio("command not found along PATH=/usr/bin", usrBin,
                    "the same search along PATH of an empty folder", empty, 1.5);
  bench::PrintRatio("the same search with no index of /usr/bin kept from an earlier run", firstRun,
                    "the search along PATH of an empty folder", empty, 0);
  fs::remove_all(root);
  return 0;
}
