/*
 * Names the per-user folder under the XDG data directory, as a host path and as a DOS path.
 */
#include "platform/host/user_folder.h"

#include <sys/stat.h>

#include "platform/dos/host_path_bridge.h"
#include "platform/posix/xdg_dirs.h"

namespace dos {

std::string UserFolder() {
  const std::string base = XdgDataHome();
  return base.empty() ? base : base + "/quarvel";
}

std::string UserFolderDos() {
  const std::string folder = UserFolder();
  struct stat st {};
  if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  std::string dos = DosPathOf(folder);
  // Callers can append a file name directly, as a non-empty result ends in one backslash.
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

}  // namespace dos
