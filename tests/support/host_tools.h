#pragma once
// Host programs the tests use when they are installed (tmux, ImageMagick,
// netpbm, deutex, Chocolate Doom, DOSBox): where they are, and what a
// command prints.

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace test {

// Standard output of a sh command line.
inline std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The path of a program: along PATH, then in /usr/games, Debian's place for
// games and their tools, which is not on every PATH. Empty when there is none.
inline std::string FindProgram(const std::string& name) {
  std::string path = Capture("PATH=\"$PATH:/usr/games\" command -v '" + name + "' 2>/dev/null");
  while (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}

// The processes below `pid`, children before grandchildren (from /proc).
inline std::vector<pid_t> DescendantsOf(pid_t pid) {
  std::vector<pid_t> found;
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  for (pid_t child = 0; children >> child;) {
    found.push_back(child);
    for (pid_t below : DescendantsOf(child)) found.push_back(below);
  }
  return found;
}

// The command name of a process (/proc/<pid>/comm), empty when it is gone.
inline std::string CommandOf(pid_t pid) {
  std::string name;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
  return name;
}

// A program of this name on PATH.
inline bool HaveCommand(const std::string& name) {
  return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace test
