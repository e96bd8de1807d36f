// Scan and layout of the WAD browser on a directory of 10,000 WADs (500
// listed) with an information file of 10,000 records.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/browsers.h"
#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "common/settings.h"
#include "launch/program_state.h"
#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "ui/menu_request.h"

int main() {
  namespace fs = std::filesystem;
  // The directory is emptied first, so files left by an interrupted run can't add to the listing
  // or change the timing.
  const fs::path dir = fs::temp_directory_path() / "quarvel-bench-browser";
  fs::remove_all(dir);
  fs::create_directories(dir / "WADS");
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  ResetProgramState();
  const std::string home = dos::DosPathOf(dir.string());
  const std::string wads = home + "\\WADS";
  Settings.HomeDir = home;

  std::ofstream info(dir / "quarvel.wdi", std::ios::binary);
  for (int i = 0; i < 10000; ++i) {
    // Built by appending: "W" + text draws a false -Wrestrict from GCC 12.
    std::string name(1, 'W');
    // Starting at 10000 keeps the number at five digits, so the names run from W10000.WAD to
    // W19999.WAD, ten characters each.
    name += std::to_string(10000 + i) + ".WAD";
    std::ofstream(dir / "WADS" / name) << "PWAD";
    WadInfoRecord record;
    // The path's name part is padded to 12 characters: a ten-character name gets two blanks. A
    // name longer than 12 would make the unsigned difference wrap.
    record.WadPath = wads + "\\" + name + std::string(12 - name.size(), ' ');
    record.WadLoadCount = static_cast<std::int16_t>(i % 7);
    // Taking i modulo 128 leaves the top bit of the flags clear.
    record.WadFlags = static_cast<std::uint8_t>(i % 128);
    const WadInfoBytes bytes = EncodeWadInfoRecord(record);
    info.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Closing flushes the last buffered records, so the timed rounds read a complete file.
  info.close();

  constexpr int Rounds = 10;
  double best = 1e9, total = 0;
  for (int round = 0; round < Rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    try {
      ScanWadDirectory(wads);
      FileListState.BrowseDir = wads;
      // The browser's layout overwrites MenuItemCount with the number of visible rows, so each
      // round must set it again from the scan.
      MenuRequest.MenuItemCount = FileListState.FileCount;
      BrowseWads();  // lays out, draws, then ends waiting for a key
    } catch (const dos::ProgramExit&) {
    }
    // The time is taken after the catch, because BrowseWads leaves by exception; each figure
    // therefore includes the wait that ends the run.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, ms);
    total += ms;
  }
  std::printf(
      "wad browser scan + layout, 10000 files (%d listed), 10000 records: best %.1f ms, "
      "mean %.1f ms (target < 100 ms)\n",
      FileListState.FileCount, best, total / Rounds);
  fs::remove_all(dir);
  return 0;
}
