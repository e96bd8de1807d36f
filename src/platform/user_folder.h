#pragma once
// The per-user folder: $XDG_DATA_HOME/quarvel (~/.local/share/quarvel),
// drive Q: on the emulated PC. It holds the DOOM installation found on the
// host (Q:\DOOM), and stands in as the program's own folder when the program
// is installed where the user cannot write.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace dos {

inline constexpr char UserDrive = 'Q';

// mkdir -p, new folders with `mode`; true when the folder is there afterwards.
[[nodiscard]] bool MakeHostDirectories(const std::string& path, mode_t mode);

// The folder's host path; empty when neither XDG_DATA_HOME nor HOME is set.
std::string UserFolder();

// Mounts the folder as Q: (unless the host configuration gives Q: a
// directory of its own), made first when `create` is set. False when there
// is no such folder.
[[nodiscard]] bool MountUserFolder(bool create);
// The folder in DOS form ("Q:\"), or empty when it does not exist.
std::string UserFolderDos();

// The program's DOS path, as ParamStr(0) gives it: its own when the user may
// write beside it, otherwise a path in the per-user folder, so QUARVEL.CFG
// is written and found there.
std::string ProgramDosPath(const std::string& hostProgramPath);

}  // namespace dos
