#pragma once
// Where the program and the files kept beside it live, and the form the
// settings keep directories in.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/pstring.h"

// The directory part of the running program's full path, ending in "\".
std::string ProgramDirectory();

// A file in the start directory HomeDir (no doubled "\" when it is a root).
std::string HomeFile(std::string_view name);

// Directories are kept without a trailing "\": one is cut.
template <std::size_t N>
void DropTrailingBackslash(PString<N>& dir) {
  if (!dir.Empty() && dir.At(dir.Length()) == '\\') dir.Truncate(dir.Length() - 1);
}
