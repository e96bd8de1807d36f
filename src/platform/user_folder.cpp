/*
 * Locates, creates and mounts the per-user folder, and picks the path the program reports as its
 * own. ProgramDosPath mounts the folder before asking for its DOS form, because that form depends
 * on the drives known at that moment.
 */
#include "platform/user_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/host_config.h"
#include "platform/xdg_dirs.h"

namespace dos {

bool MakeHostDirectories(const std::string& path, mode_t mode) {
  // The loop runs one past the last character so the final part is made too: "/a/b" makes "/a",
  // then "/a/b". Starting at 1 avoids an empty part for the leading slash.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also reported for a plain file, so the end result is checked separately; an empty
  // path fails here.
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string UserFolder() {
  const std::string base = XdgDataHome();
  return base.empty() ? base : base + "/quarvel";
}

bool MountUserFolder(bool create) {
  const std::string folder = UserFolder();
  struct stat st {};
  const bool exists = !folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (folder.empty() || (!exists && (!create || !MakeHostDirectories(folder, 0755)))) return false;
  // A drive already configured under this letter is left alone, and the call still succeeds.
  if (CurrentHostConfig().drives.count(UserDrive) == 0) MountDrive(UserDrive, folder);
  return true;
}

std::string UserFolderDos() {
  const std::string folder = UserFolder();
  struct stat st {};
  if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  std::string dos = DosPathOf(folder);
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

std::string ProgramDosPath(const std::string& hostProgramPath) {
  const auto slash = hostProgramPath.rfind('/');
  // The slash is kept so that a program directly under the root gives "/" and not an empty
  // directory.
  const std::string dir = slash == std::string::npos ? "." : hostProgramPath.substr(0, slash + 1);
  if (access(dir.c_str(), W_OK) == 0 || !MountUserFolder(true)) return DosPathOf(hostProgramPath);
  const std::string folder = UserFolderDos();
  return folder.empty() ? DosPathOf(hostProgramPath) : folder + "QUARVEL";
}

}  // namespace dos
