#pragma once
// DOS paths taken apart, made absolute against the drive table and the
// current directories, and resolved to host paths entry by entry.

#include <string>
#include <string_view>
#include <vector>

namespace dos::paths {

struct ExpandedPath {
  char drive = 'C';
  std::vector<std::string> parts;  // no "." or ".." left; case as given
  bool trailingBackslash = false;
};

// Makes a DOS path absolute ("/" counts as "\"). Fails (15) only for a drive
// letter that is not a letter.
[[nodiscard]] int Expand(std::string_view dosPath, ExpandedPath& out);

struct ResolvedPath {
  char drive = 'C';
  bool isRoot = false;
  bool exists = false;
  bool isDirectory = false;
  std::string hostPath;   // the entry, or where a new one would go
  std::string hostDir;    // the directory holding it (the root itself for a root)
  std::string leafGiven;  // the last component as given, as a host name
};

// 0, 15 (no such drive) or 3 (a directory on the way is missing or a file).
[[nodiscard]] int Resolve(std::string_view dosPath, ResolvedPath& out);

}  // namespace dos::paths
