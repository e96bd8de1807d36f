/*
 * Finds the host path of the running program and turns it into the DOS path the program goes by,
 * which lies in the user folder when the program's own directory can not be written.
 */
#include "app/program_path.h"

#include <unistd.h>

#include "app/user_drive.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/user_folder.h"
#include "platform/posix/host_path.h"
#include "platform/posix/own_executable.h"

namespace dos {

std::string ThisProgramHostPath(const char* argv0) {
  if (std::string own = host::OwnExecutablePath(); !own.empty()) return own;
  std::string path = argv0 != nullptr ? argv0 : "quarvel";
  if (path.front() == '/') return path;
  const std::string cwd = HostWorkingDirectory();
  return cwd.empty() ? path : cwd + "/" + path;
}

std::string ProgramDosPath(const std::string& hostProgramPath) {
  const auto slash = hostProgramPath.rfind('/');
  // The slash is kept, so \"/quarvel\" gives \"/\" and not an empty name.
  const std::string dir = slash == std::string::npos ? "." : hostProgramPath.substr(0, slash + 1);
  // The user folder is mounted only when the write test fails.
  if (access(dir.c_str(), W_OK) == 0 || !MountUserFolder(true)) return DosPathOf(hostProgramPath);
  const std::string folder = UserFolderDos();
  // Nothing is put between the two, so the folder has to end in its own separator.
  return folder.empty() ? DosPathOf(hostProgramPath) : folder + "QUARVEL";
}

}  // namespace dos
