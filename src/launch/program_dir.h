#pragma once
// Where the program and the files kept beside it live.

#include <string>
#include <string_view>

// The directory part of the running program's full path, ending in "\".
std::string ProgramDirectory();

// A file in the start directory HomeDir (no doubled "\" when it is a root).
std::string HomeFile(std::string_view name);
