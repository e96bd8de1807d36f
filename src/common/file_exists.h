#pragma once
// True when a file (not a directory, not a volume label) of exactly that
// name exists; true without looking whenever the name contains an asterisk.

#include <string_view>

bool FileExists(std::string_view name);
