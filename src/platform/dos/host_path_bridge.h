#pragma once
// Where the DOS view meets the host file system: the drive table's host
// directories and the translation of paths both ways. Only the platform and
// the host side (entry point, tests, tools) use these; the program itself
// sees DOS paths alone.

#include <string>
#include <string_view>

namespace dos {

// Drive `letter` shows the host directory `hostDir`.
void MountDrive(char letter, std::string_view hostDir);
// Host path of a DOS path, resolved entry by entry (the last one may be new).
[[nodiscard]] std::string HostPathOf(std::string_view dosPath);
// DOS path of a host path, or empty when no drive reaches it.
[[nodiscard]] std::string DosPathOf(std::string_view hostPath);
// Back to the default table (C: = /); part of the machine reset.
void ResetDriveTable();

}  // namespace dos
