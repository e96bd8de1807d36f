#pragma once
// The per-user folder: $XDG_DATA_HOME/quarvel (~/.local/share/quarvel),
// drive Q: on the emulated PC. It holds the DOOM installation found on the
// host (Q:\DOOM), and stands in as the program's own folder when the program
// is installed where the user cannot write.

#include <string>

namespace dos {

inline constexpr char UserDrive = 'Q';

// The folder's host path; empty when neither XDG_DATA_HOME nor HOME is set.
std::string UserFolder();

// The folder in DOS form ("Q:\"), or empty when it does not exist.
std::string UserFolderDos();

}  // namespace dos
