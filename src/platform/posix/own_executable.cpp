#include "platform/posix/own_executable.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/posix/remembered_stat.h"

namespace dos::host {

namespace {

struct Executable {
  std::string path;
  struct stat state {};  // st_ino 0 when unknown
};

// The running image, looked at once, at the start: it stays the file it was
// started from for the whole run. The path execve was given, made absolute,
// is asked first: the first question to /proc costs a process more than
// some twenty lookups of a path.
const Executable& Self() {
  static const Executable self = [] {
    Executable own;
    const auto* given = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (given != nullptr && *given != '\0') {
      if (char* real = realpath(given, nullptr)) {
        own.path = real;
        std::free(real);
      }
    }
    if (own.path.empty()) {
      char buffer[PATH_MAX];
      const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
      if (length > 0) own.path.assign(buffer, static_cast<std::size_t>(length));
    }
    if (own.path.empty() || stat(own.path.c_str(), &own.state) != 0) own.state.st_ino = 0;
    return own;
  }();
  return self;
}

}  // namespace

std::string OwnExecutablePath() { return Self().path; }

bool IsOwnExecutable(const std::string& hostPath) {
  const struct stat& self = Self().state;
  struct stat other {};
  return self.st_ino != 0 && StatPath(hostPath, other) == 0 && other.st_dev == self.st_dev &&
         other.st_ino == self.st_ino;
}

}  // namespace dos::host
