// Figures for the DOS file services over a large host directory: listing
// 10,000 files, resolving names in it, and a browser-sized search.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/host_bridge.h"

namespace {

double MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Steps through a search until it reports a non-zero code or the limit is reached, so a failed
// first search gives 0. The limit is tested after each step: with 500, FindNext still runs once
// after the 500th match.
int CountMatches(const std::string& pattern, std::uint8_t mask, int limit) {
  dos::FindData found;
  int count = 0;
  for (int e = dos::FindFirst(pattern, mask, found); e == 0 && count < limit;
       e = dos::FindNext(found)) {
    ++count;
  }
  return count;
}

}  // namespace

int main() {
  constexpr int FileCount = 10000;
  const auto dir = std::filesystem::temp_directory_path() / "QVBENCH";
  // Files left by an interrupted run would change the counts, so the folder starts out empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  for (int i = 0; i < FileCount; ++i) {
    char name[32];
    // Every tenth name is long, so it needs an alias.
    std::snprintf(name, sizeof name, i % 10 == 0 ? "Long Map Name %05d.wad" : "m%05d.wad", i);
    std::ofstream(dir / name) << name;
  }
  const std::string dos = dos::DosPathOf(dir.string());

  auto start = std::chrono::steady_clock::now();
  // The limit of 10001 lets the search end by itself, and a surplus match would show in the count.
  int count = CountMatches(dos + "\\*.WAD", dos::AttrAnyFile, FileCount + 1);
  std::printf("list %d of %d files, first (reads the directory): %.1f ms\n", count, FileCount,
              MillisSince(start));
  // Nothing is reset between the two listings, so this one can use whatever the first left behind.
  // Swapping them would change what both figures mean.
  start = std::chrono::steady_clock::now();
  count = CountMatches(dos + "\\*.WAD", dos::AttrAnyFile, FileCount + 1);
  std::printf("list %d files again: %.1f ms\n", count, MillisSince(start));

  start = std::chrono::steady_clock::now();
  count = CountMatches(dos + "\\*.WAD", dos::AttrAnyFile, 500);
  count += CountMatches(dos + "\\*.*", dos::AttrAnyFile, 500);
  std::printf("browser scan (500 WADs + 500 of *.*): %.1f ms\n", MillisSince(start));

  start = std::chrono::steady_clock::now();
  int found = 0;
  for (int i = 1; i <= 500; ++i) {
    char name[16];
    // The product and remainder are taken before the OR, which makes every number odd: i = 2 gives
    // 38, then 39. Multiples of ten have long names, so odd numbers hit only the short ones. The
    // capital M differs from the lower-case name on disk.
    std::snprintf(name, sizeof name, "\\M%05d.wad", i * 19 % FileCount | 1);
    std::uint8_t attr = 0;
    found += dos::GetFileAttributes(dos + name, attr) == 0 ? 1 : 0;
  }
  std::printf("resolve 500 names in the directory: %.1f ms (%d found)\n", MillisSince(start),
              found);

  start = std::chrono::steady_clock::now();
  dos::File file;
  for (int i = 0; i < 500; ++i) {
    static_cast<void>(dos::FileOpenRead(file, dos + "\\LONGMA~" + std::to_string(i + 1) + ".WAD"));
    static_cast<void>(dos::FileClose(file));  // timed, not checked
  }
  std::printf("open and close 500 files by alias: %.1f ms\n", MillisSince(start));
  std::filesystem::remove_all(dir);
  return 0;
}
