#include "catalog/directory_scan.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "common/settings.h"
#include "doom/game_profile.h"
#include "platform/dos/files.h"
#include "platform/dos/find_files.h"

FileListRecord FileListState;

namespace {

// A DOS name matched by "*.<extension>": its extension is exactly that.
bool HasExtension(std::string_view name, std::string_view extension) {
  const auto dot = name.find('.');
  return dot != std::string_view::npos && name.substr(dot + 1) == extension;
}

struct Listed {
  std::string name;
  std::uint8_t attr;
};

void Append(const Listed& entry) {
  auto& list = FileListState;
  if (list.FileCount >= FileListCapacity) return;
  ++list.FileCount;
  list.FileList[static_cast<std::size_t>(list.FileCount)] = entry.name;
  list.ListedAttr[static_cast<std::size_t>(list.FileCount)] = entry.attr;
}

void ClearList() {
  for (auto& entry : FileListState.FileList) entry.Clear();
  FileListState.ListedAttr = {};
  FileListState.FileCount = 0;
}

// Both scans: the files of the extension (a search for "*.WAD" or "*.DEH"),
// then the subdirectories (a search for "*.*"), then the sort. Each search
// ends when the list is full: what would follow is left out anyway.
void ScanFilesAndDirectories(std::string_view directory, std::string_view extension,
                             bool skipGameWads) {
  ClearList();
  std::vector<Listed> entries;
  const auto full = [&] { return entries.size() >= static_cast<std::size_t>(FileListCapacity); };
  const std::string dir(directory);
  dos::FindData found;
  // A directory named like a WAD is listed once, as the directory it is.
  for (int rc =
           dos::FindFirst(dir + "\\*." + std::string(extension), dos::AttrAnyNonDirectory, found);
       rc == dos::ErrNone && !full(); rc = dos::FindNext(found)) {
    if (HasExtension(found.name, extension) && !(skipGameWads && IsGameWad(found.name))) {
      entries.push_back({found.name, found.Attr()});
    }
  }
  for (int rc = full() ? dos::ErrNoMoreFiles
                       : dos::FindFirst(dir + "\\*.*", dos::AttrAnyFile, found, dos::AttrDirectory);
       rc == dos::ErrNone && !full(); rc = dos::FindNext(found)) {
    if (found.name != "." && IsPlainDirectory(found.Attr())) {
      entries.push_back({found.name, found.Attr()});
    }
  }
  for (const Listed& entry : entries) Append(entry);
  SortFileList();
  FileListState.ScannedDir = WithoutBlanks(directory);
}

void PadEntries() {
  for (int i = 1; i <= FileListState.FileCount; ++i) {
    auto& entry = FileListState.FileList[static_cast<std::size_t>(i)];
    while (entry.Length() < FileNameWidth) entry += ' ';
  }
}

void AppendDrives() {
  // A..P in the first word, Q..X in the second.
  for (int drive = 0; drive < 24; ++drive) {
    const std::uint16_t word = Settings.DriveMask[static_cast<std::size_t>(drive / 16)];
    if (word & (1u << (drive % 16))) Append({std::string{static_cast<char>('A' + drive), ':'}, 0});
  }
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

bool IsPlainDirectory(std::uint8_t attr) {
  return (attr & dos::AttrDirectory) != 0 && (attr & dos::AttrArchive) == 0;
}

bool IsDriveEntry(std::string_view entry) { return entry.size() >= 2 && entry[1] == ':'; }

std::uint8_t EntryAttributes(std::string_view directory, std::string_view name) {
  const std::string dir = WithoutBlanks(directory);
  const std::string wanted = WithoutBlanks(name);
  std::uint8_t attr = 0;
  // Only entries of that very name can be it: a name without wildcards is
  // searched for itself.
  const bool plain = !wanted.empty() && wanted.find_first_of("*?:\\/") == std::string::npos;
  dos::FindData found;
  for (int rc = dos::FindFirst(dir + (plain ? wanted : "*.*"), dos::AttrAnyFile, found);
       rc == dos::ErrNone; rc = dos::FindNext(found)) {
    if (found.name == wanted) attr = found.Attr();
  }
  return attr;
}

void MarkDirectories(bool drivesToo) {
  auto& list = FileListState;
  const int count = std::clamp<int>(list.FileCount, 0, FileListCapacity);
  const std::string dir = WithoutBlanks(list.BrowseDir.View());
  // The list of the directory shown carries its attributes from the scan;
  // any other list is looked up in one listing of BrowseDir. Either way the
  // last listed entry of a name wins, as for EntryAttributes.
  std::unordered_map<std::string, std::uint8_t> attrs;
  const bool listed = dir == list.ScannedDir.View();
  if (!listed) {
    dos::FindData found;
    // Only directories are marked: the others need not be looked at.
    for (int rc = dos::FindFirst(dir + "\\*.*", dos::AttrAnyFile, found, dos::AttrDirectory);
         rc == dos::ErrNone; rc = dos::FindNext(found)) {
      attrs[found.name] = found.Attr();
    }
  }
  list.DirMark = {};
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const auto& entry = list.FileList[k];
    std::uint8_t attr = list.ListedAttr[k];
    if (!listed) {
      const auto at = attrs.find(WithoutBlanks(entry.View()));
      attr = at != attrs.end() ? at->second : 0;
    }
    bool mark = IsPlainDirectory(attr);
    if (drivesToo && IsDriveEntry(entry)) mark = true;
    list.DirMark[k] = mark;
  }
}

void SortFileList() {
  // Ascending by character codes, a prefix before the longer text; each
  // entry keeps its listed attributes.
  auto& list = FileListState;
  const int count = std::clamp<int>(list.FileCount, 0, FileListCapacity);
  std::vector<Listed> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
    entries.push_back({list.FileList[i].Str(), list.ListedAttr[i]});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Listed& a, const Listed& b) { return a.name < b.name; });
  for (std::size_t i = 1; i <= entries.size(); ++i) {
    list.FileList[i] = entries[i - 1].name;
    list.ListedAttr[i] = entries[i - 1].attr;
  }
}

void ScanWadDirectory(std::string_view directory) {
  ScanFilesAndDirectories(directory, "WAD", true);
  AppendDrives();
  PadEntries();
  ReadWadInfo(directory);
}

void ScanDehDirectory(std::string_view directory) {
  ScanFilesAndDirectories(directory, "DEH", false);
  PadEntries();
}
