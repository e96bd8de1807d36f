#include "platform/posix/own_executable.h"

#include <unistd.h>

#include <climits>

#include "platform/posix/host_path.h"

namespace dos::host {

std::string OwnExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

bool IsOwnExecutable(const std::string& hostPath) {
  return SameHostFile("/proc/self/exe", hostPath);
}

}  // namespace dos::host
