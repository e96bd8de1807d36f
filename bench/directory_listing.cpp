// Directory listings of 10,000 and 100,000 files against `ls -1 | sort` of
// the same folder, whole processes against whole processes: a full search
// (as DIR does it), the WAD browser's scan and layout, a search with every
// entry's size (against `ls -l | sort`) and names resolved in the folder.
// Each of ours is a new run of this program in a child mode, as a new run of
// the program starts: without the listings a run keeps.
//
//   bench_directory_listing --child search|browser|sizes|resolve DIR COUNT
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalog/browsers.h"
#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "common/settings.h"
#include "launch/program_state.h"
#include "peer.h"
#include "platform/dos/files.h"
#include "platform/dos/find_files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"
#include "ui/menu_request.h"

namespace {

namespace fs = std::filesystem;

// Half WADs, every tenth name long (it needs an alias), some other files and
// a few subdirectories, as a folder of downloads looks.
void MakeFolder(const fs::path& dir, int count) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int i = 0; i < count; ++i) {
    char name[48];
    if (i % 1000 == 999) {
      std::snprintf(name, sizeof name, "maps%06d", i);
      fs::create_directory(dir / name);
      continue;
    }
    const char* form = i % 10 == 0  ? "Long Map Name %06d.wad"
                       : i % 2 == 0 ? "m%06d.wad"
                                    : "f%06d.txt";
    std::snprintf(name, sizeof name, form, i);
    bench::MakeEmptyFile(dir.string(), name);
  }
}

// Names alone, or with each entry's attributes and size (as DIR shows them).
int SearchAll(const std::string& dosDir, bool sizes = false) {
  int count = 0;
  dos::FindData found;
  for (int rc = dos::FindFirst(dosDir + "\\*.*", dos::AttrAnyFile, found); rc == 0;
       rc = dos::FindNext(found)) {
    ++count;
    if (sizes) static_cast<void>(found.Size());  // looks the entry up, attributes too
  }
  return count;
}

void BrowserScanAndLayout(const std::string& dosDir) {
  try {
    ScanWadDirectory(dosDir);
    FileListState.BrowseDir = dosDir;
    MenuRequest.MenuItemCount = FileListState.FileCount;
    // Lays out and draws, then takes the Esc that the player would type:
    // the figure is the browser's work, not how long it waits for keys.
    dos::ScriptKey(27, 1);
    BrowseWads();
  } catch (const dos::ProgramExit&) {
  }
}

// One job of a new run; the exit code tells how many entries it saw, in thousands.
int Child(std::string_view job, const std::string& dir, int count) {
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  ResetProgramState();
  const std::string dosDir = dos::DosPathOf(dir);
  Settings.HomeDir = dos::DosPathOf(fs::path(dir).parent_path().string());
  int seen = 0;
  if (job == "search") seen = SearchAll(dosDir);
  if (job == "sizes") seen = SearchAll(dosDir, true);
  if (job == "browser") {
    BrowserScanAndLayout(dosDir);
    seen = FileListState.FileCount;
  }
  if (job == "resolve") {
    std::uint8_t attr = 0;
    for (int i = 0; i < 500; ++i) {
      char name[24];
      std::snprintf(name, sizeof name, "\\M%06d.WAD", (i * 38) % count);
      seen += dos::GetFileAttributes(dosDir + name, attr) == 0 ? 1 : 0;
    }
  }
  return seen / 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--child") {
    return Child(argv[2], argv[3], std::atoi(argv[4]));
  }
  const fs::path root =
      fs::temp_directory_path() / ("quarvel-bench-listing-" + std::to_string(getpid()));
  if (!bench::HaveProgram("ls") || !bench::HaveProgram("sort")) {
    std::printf("directory listings: no ls and sort here to compare with\n");
    return 0;
  }
  // What runs keep between them goes to a cache folder of the benchmark's own.
  const bench::Env env{{"XDG_CACHE_HOME", (root / "cache").string()}, {"LC_ALL", "C"}};
  const std::string self = bench::Self();
  for (const int count : {10000, 100000}) {
    const fs::path dir = root / "WADS";
    MakeFolder(dir, count);
    const int rounds = count > 10000 ? 9 : 15;
    const std::string n = std::to_string(count);
    const auto ours = [&](const char* job) {
      return bench::Process({{self, "--child", job, dir.string(), n}}, {}, env);
    };
    const bench::Side ls = bench::Process({{"ls", "-1", dir.string()}, {"sort"}}, {}, env);
    const bench::Side lsLong = bench::Process({{"ls", "-l", dir.string()}, {"sort"}}, {}, env);
    bench::Compare("search *.* of " + n + " entries", ours("search"), "ls -1 | sort", ls, rounds,
                   1.5);
    bench::Compare("WAD browser scan and layout, " + n + " entries", ours("browser"),
                   "ls -1 | sort", ls, rounds, 1.5);
    bench::Compare("search *.* of " + n + " entries with their sizes", ours("sizes"),
                   "ls -l | sort", lsLong, rounds, 0);
    bench::Compare("500 names resolved in the folder of " + n, ours("resolve"), "ls -1 | sort", ls,
                   rounds, 0);
  }
  fs::remove_all(root);
  return 0;
}
