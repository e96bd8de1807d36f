#pragma once
// Splitting a DOS path, searching a name along a directory list, and telling
// directories apart.

#include <string>
#include <string_view>

namespace dos {

// Splits into directory (ending in "\" when not empty), name and extension (with the dot).
void FSplit(std::string_view dosPath, std::string& dir, std::string& name, std::string& ext);
// Looks for a file in the current directory, then in each directory of the
// ';'-separated list; returns the path found or empty.
std::string FSearch(std::string_view name, std::string_view dirList);
bool IsDirectory(std::string_view dosPath);

}  // namespace dos
