#pragma once
// The one list of files, directories and drives that both browsers show,
// and the directory they show it for.

#include <array>
#include <cstdint>

#include "platform/text/pstring.h"

inline constexpr int FileListCapacity = 500;
inline constexpr int FileNameWidth = 12;  // entries are padded to this after a scan

struct FileListRecord {
  std::array<PString<FileNameWidth>, FileListCapacity + 1> FileList{};  // 1..500
  std::int16_t FileCount = 0;
  String255 BrowseDir;  // no trailing backslash; a root is held as "D:"
  std::array<bool, FileListCapacity + 1> DirMark{};  // entry shown as a directory or drive
  // The attributes each entry was listed with by the last scan, of ScannedDir.
  std::array<std::uint8_t, FileListCapacity + 1> ListedAttr{};
  String255 ScannedDir;
};

extern FileListRecord FileListState;
