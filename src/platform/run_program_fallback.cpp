// Stand-in for running programs until exec.cpp lands: weak, so the real
// definition replaces it. Remove together with landing exec.cpp.
#include "platform/exec.h"
#include "platform/files.h"

namespace dos {

[[gnu::weak]] int RunProgram(std::string_view, std::string_view) { return -ErrFileNotFound; }

}  // namespace dos
