#pragma once
// Filling the file list: the WAD and DEH directory scans, the sort, and the
// attribute tests the browsers mark directories with.

#include <cstdint>
#include <string>
#include <string_view>

void ScanWadDirectory(std::string_view directory);
void ScanDehDirectory(std::string_view directory);
void SortFileList();

bool IsPlainDirectory(std::uint8_t attr);
// An entry the drive list added: a letter and ":".
bool IsDriveEntry(std::string_view entry);
// The attribute byte of `name` as listed in `directory` (ending in "\");
// blanks are removed from both; a name not listed gives 0.
std::uint8_t EntryAttributes(std::string_view directory, std::string_view name);

// Sets DirMark for every entry from one listing of BrowseDir; drives (a
// second character ":") count as directories when `drivesToo`.
void MarkDirectories(bool drivesToo);

std::string WithoutBlanks(std::string_view text);
