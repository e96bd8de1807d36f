/*
 * Checks that the per-user folder is a directory, or makes it on request, before a drive letter is
 * tied to it.
 */
#include "app/user_drive.h"

#include <sys/stat.h>

#include <string>

#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/host/user_folder.h"
#include "platform/posix/host_path.h"

namespace dos {

bool MountUserFolder(bool create) {
  const std::string folder = UserFolder();
  struct stat st {};
  const bool exists = !folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (folder.empty() || (!exists && (!create || !MakeHostDirectories(folder, 0755)))) return false;
  // A Q: from the configuration stays as it is, and the result is still true.
  if (CurrentHostConfig().drives.count(UserDrive) == 0) MountDrive(UserDrive, folder);
  return true;
}

}  // namespace dos
