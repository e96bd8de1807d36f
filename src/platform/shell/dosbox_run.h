#pragma once
// DOS programs (MZ .EXE, .COM) run in DOSBox, with the drive table mounted
// under the same letters and the same current directory.

#include <string_view>

namespace dos {

// The exit code as Spawn gives it, or a negative DOS error number (the
// reason is written on the screen); 1 when no network game can be made.
[[nodiscard]] int RunInDosBox(std::string_view programPath, std::string_view arguments);

}  // namespace dos
