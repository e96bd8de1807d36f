#pragma once
// The running program's own file, as the host and as DOS name it.

#include <string>

namespace dos {

// The absolute host path, from the host or else from argv[0]; taken before
// the program may move to its DOOM folder.
std::string ThisProgramHostPath(const char* argv0);

// The program's DOS path, as ParamStr(0) gives it: its own when the user may
// write beside it, otherwise a path in the per-user folder, so QUARVEL.CFG
// is written and found there.
std::string ProgramDosPath(const std::string& hostProgramPath);

}  // namespace dos
