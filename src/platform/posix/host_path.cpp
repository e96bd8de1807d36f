/*
 * Answers questions about the host's files and folders with plain POSIX calls and reports failure
 * through the return value. The working directory and the identity of files go through the memory
 * in remembered_stat, so whatever changes them here must also make that memory forget:
 * ChangeHostDirectory drops the directory, MakeHostDirectories drops everything once a folder was
 * made.
 */
#include "platform/posix/host_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/posix/remembered_stat.h"

namespace dos {

std::vector<std::string> HostPathDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return dirs;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    // "/bin::/usr/bin" gives "/bin", then a colon at 0, which is skipped, then "/usr/bin".
    if (colon != 0) dirs.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}

std::string HostProgramPath(const std::string& command) {
  return HostProgramPathIn(command, HostPathDirectories());
}

std::string HostProgramPathIn(const std::string& command, const std::vector<std::string>& dirs) {
  if (command.find('/') != std::string::npos) return command;
  for (const auto& dir : dirs) {
    std::string candidate = dir + "/" + command;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool OnHostPath(const std::string& command) {
  const std::string path = HostProgramPath(command);
  // One found along PATH was found executable; one given with a '/' is not yet.
  return !path.empty() &&
         (command.find('/') == std::string::npos || access(path.c_str(), X_OK) == 0);
}

std::string TemporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HostWorkingDirectory() {
  if (const std::string* kept = host::RememberedWorkingDirectory()) return *kept;
  std::string buffer(PATH_MAX, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer is too small and is worth a retry at twice the size; with any other
    // error nothing is remembered, so the next call asks again.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  // Cut at the terminator, or the string would keep the length of the whole buffer.
  buffer.resize(buffer.find('\0'));
  host::RememberWorkingDirectory(buffer);
  return buffer;
}

int ChangeHostDirectory(const std::string& path) {
  const int result = chdir(path.c_str());
  host::ForgetWorkingDirectory();
  return result;
}

std::string HostBaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> ReadHostFile(const std::string& path, std::size_t atMost) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  // A read may give less than asked for, so only 0 bytes or the limit ends the loop. With atMost
  // 10000, a full first read of 8192 leaves 1808 for the second.
  while (bytes.size() < atMost) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, atMost - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // What was read so far is dropped, so a caller can't take part of a file for the whole.
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

bool SameHostFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  // Inode numbers are unique only within one device, so both must match. A path that can't be
  // looked up equals nothing, not even itself.
  return host::StatPath(a, sa) == 0 && host::StatPath(b, sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

namespace {

// mkdir(2) of `path`, its missing parents first; `made` is set when a folder
// was made. Usually the parent is there: one call.
bool MakeFolderAndParents(const std::string& path, mode_t mode, bool& made) {
  if (mkdir(path.c_str(), mode) == 0) {
    made = true;
    return true;
  }
  // Also the answer when a plain file has this name; the last check in MakeHostDirectories sorts
  // that out.
  if (errno == EEXIST) return true;
  const auto slash = path.find_last_of('/');
  // Only a missing parent is worth going up for; a slash at 0 means the parent is the root, which
  // ends the recursion.
  if (errno != ENOENT || slash == std::string::npos || slash == 0) return false;
  if (!MakeFolderAndParents(path.substr(0, slash), mode, made)) return false;
  if (mkdir(path.c_str(), mode) == 0) {
    made = true;
    return true;
  }
  // For "a/b/" the parent step already makes "a/b", so this second mkdir finds it there. Another
  // process may have been quicker, too.
  return errno == EEXIST;
}

}  // namespace

bool MakeHostDirectories(const std::string& path, mode_t mode) {
  struct stat st {};
  if (host::StatPath(path, st) == 0 && S_ISDIR(st.st_mode)) return true;
  bool made = false;
  const bool done = MakeFolderAndParents(path, mode, made);
  // Holds even when a later step failed, since parents made before it may be remembered as
  // missing.
  if (made) host::ForgetRememberedStats();
  // Asks the host directly: when another process made the folder, the memory can still hold the
  // earlier "not found".
  return done && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace dos
