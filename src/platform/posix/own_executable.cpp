#include "platform/posix/own_executable.h"
#include "platform/posix/remembered_stat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace dos::host {

std::string OwnExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool IsOwnExecutable(const std::string& hostPath) {
  // The running image stays the file it was started from for the whole run.
  static const struct stat self = [] {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) st.st_ino = 0;
    return st;
  }();
  struct stat other {};
  return self.st_ino != 0 && StatPath(hostPath, other) == 0 &&
         other.st_dev == self.st_dev && other.st_ino == self.st_ino;
}

}  // namespace dos::host
