#pragma once
// Where things are on the host: PATH, the working directory, the temporary
// folder, the last part of a path, and making folders.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The directories of the host's PATH, in order; empty entries left out.
std::vector<std::string> HostPathDirectories();

// Where a command runs from: as given when it has a '/', else the first
// executable of that name in `dirs`; empty when there is none.
std::string HostProgramPathIn(const std::string& command, const std::vector<std::string>& dirs);
// The same along PATH.
std::string HostProgramPath(const std::string& command);
// True when HostProgramPath finds the command and it is executable.
bool OnHostPath(const std::string& command);

// Where temporary files go: TMPDIR when it is set, else /tmp.
std::string TemporaryDirectory();

// The host working directory; empty when the host does not tell it.
std::string HostWorkingDirectory();
// chdir(2), which HostWorkingDirectory follows: 0, or -1 with errno set.
int ChangeHostDirectory(const std::string& path);

// "/usr/games/chocolate-doom" -> "chocolate-doom"
std::string HostBaseName(std::string_view path);

// True when both paths name one existing file, links followed.
bool SameHostFile(const std::string& a, const std::string& b);

// The first `atMost` bytes of the host file `path` (all of them by default);
// none when it cannot be opened or read. Plain reads: a C++ file stream sets
// up its whole locale first, which alone keeps 0.7 MB of a start resident.
std::optional<std::string> ReadHostFile(const std::string& path,
                                        std::size_t atMost = static_cast<std::size_t>(-1));

// mkdir -p, new folders with `mode`; true when the folder is there afterwards.
[[nodiscard]] bool MakeHostDirectories(const std::string& path, mode_t mode);

}  // namespace dos
