// Directory listings of 10,000 and 100,000 files against `ls -1 | sort` of
// the same folder: a full search (as DIR does it), the WAD browser's scan and
// layout, and names resolved in the folder. Every round starts without the
// listings this program keeps, as a new run of the program does.
#include <cstdio>
#include <filesystem>
#include <string>

#include "catalog/browsers.h"
#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "common/settings.h"
#include "launch/program_state.h"
#include "peer.h"
#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/machine.h"
#include "platform/program.h"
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
    BrowseWads();  // lays out, draws, then ends waiting for a key
  } catch (const dos::ProgramExit&) {
  }
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / "quarvel-bench-listing";
  const bool haveLs = bench::HaveProgram("ls") && bench::HaveProgram("sort");
  for (const int count : {10000, 100000}) {
    const fs::path dir = root / "WADS";
    MakeFolder(dir, count);
    dos::ResetMachine();
    dos::StartHeadlessBackend();
    ResetProgramState();
    const std::string dosDir = dos::DosPathOf(dir.string());
    Settings.HomeDir = dos::DosPathOf(root.string());
    const int rounds = count > 10000 ? 5 : 11;

    const double peer =
        bench::ShellMedianMs(rounds, "ls -1 '" + dir.string() + "' | sort >/dev/null");
    int listed = 0;
    const double search = bench::MedianMs(rounds, [&] {
      dos::ResetDriveTable();
      listed = SearchAll(dosDir);
    });
    const double browser = bench::MedianMs(rounds, [&] {
      dos::ResetDriveTable();
      BrowserScanAndLayout(dosDir);
    });
    const double again = bench::MedianMs(rounds, [&] { listed = SearchAll(dosDir); });
    const double peerLong =
        bench::ShellMedianMs(rounds, "ls -l '" + dir.string() + "' | sort >/dev/null");
    const double sizes = bench::MedianMs(rounds, [&] {
      dos::ResetDriveTable();
      SearchAll(dosDir, true);
    });
    const double resolve = bench::MedianMs(rounds, [&] {
      dos::ResetDriveTable();
      std::uint8_t attr = 0;
      for (int i = 0; i < 500; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "\\M%06d.WAD", (i * 38) % count);
        static_cast<void>(dos::GetFileAttributes(dosDir + name, attr));
      }
    });

    const std::string n = std::to_string(count);
    const std::string ls = "ls -1 | sort";
    if (haveLs) {
      bench::PrintRatio("search *.* of " + n + " entries (" + std::to_string(listed) + " found)",
                        search, ls, peer, 1.5);
      bench::PrintRatio("WAD browser scan and layout, " + n + " entries (" +
                            std::to_string(FileListState.FileCount) + " listed)",
                        browser, ls, peer, 1.5);
      bench::PrintRatio("search *.* of " + n + " entries again in the same run", again, ls, peer,
                        0);
      bench::PrintRatio("500 names resolved in the folder of " + n, resolve, ls, peer, 0);
      bench::PrintRatio("search *.* of " + n + " entries with their sizes", sizes, "ls -l | sort",
                        peerLong, 0);
    } else {
      bench::PrintWithoutPeer("search *.* of " + n + " entries", search, ls);
      bench::PrintWithoutPeer("WAD browser scan and layout, " + n + " entries", browser, ls);
    }
  }
  fs::remove_all(root);
  return 0;
}
