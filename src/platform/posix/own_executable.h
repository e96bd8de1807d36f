#pragma once
// The host file of this program itself.

#include <string>

namespace dos::host {

// The absolute host path of the running executable; empty when the host does
// not tell it.
std::string OwnExecutablePath();

// True when the host file (a link followed) is the running executable.
bool IsOwnExecutable(const std::string& hostPath);

}  // namespace dos::host
