#pragma once
// The drives and their current directories, as DOS keeps them. Paths are
// DOS paths; every operation that can fail returns 0 or a DOS error number.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Current directory of the default drive, "C:\HOME\ME"; a root ends in "\".
std::string GetCurrentDir();
// Moves the host working directory too, when the path is on the current drive;
// on another drive it only sets that drive's current directory, as DOS does.
[[nodiscard]] int ChangeDir(std::string_view dosPath);
// The current drive letter, and a change of it (a bare "D:"): 15 when unknown.
char CurrentDrive();
[[nodiscard]] int ChangeDrive(char letter);

// Every drive's current directory and the current drive, as a program that
// this process runs as a child found them: its moves are its own, as in a
// process of its own, and are undone when it ends.
class SavedDirectories {
 public:
  SavedDirectories();
  ~SavedDirectories();
  SavedDirectories(const SavedDirectories&) = delete;
  SavedDirectories& operator=(const SavedDirectories&) = delete;

 private:
  std::string hostDir_;
  char drive_;
  std::array<std::vector<std::string>, 26> dirs_;
};

// Expands to a full upper-cased DOS path, resolving "." and "..".
std::string FExpand(std::string_view dosPath);

// Whether the drive table has the drive (the drive probe).
bool DriveExists(char letter);

}  // namespace dos
