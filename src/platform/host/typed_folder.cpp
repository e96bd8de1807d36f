#include "platform/host/typed_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "doom/ascii_case.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/names/dos_names.h"
#include "platform/names/host_directory.h"
#include "platform/posix/host_path.h"
#include "platform/posix/xdg_dirs.h"

namespace dos {

namespace {

std::string startDirectory;

bool HasDrive(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

struct Part {
  std::string name;
  bool typed;  // CP437 as the user typed it, else a host name
};

// Adds the parts of a '/'-separated path, "." and ".." taken lexically.
void AddParts(std::vector<Part>& parts, std::string_view path, bool typed) {
  host::AddHostPathParts(parts, path, [typed](std::string_view part) {
    return Part{std::string(part), typed};
  });
}

// The entry of `dir` a typed name means: that very name, else its DOS name
// or alias, else a host name that differs only in case.
std::string MatchEntry(const std::string& dir, const std::string& typed) {
  const std::string name = names::Cp437ToHostName(typed);
  struct stat st {};
  if (lstat(host::JoinHostPath(dir, name).c_str(), &st) == 0) return name;
  const auto listing = host::ListDirectory(dir);
  if (!listing) return name;
  if (const host::DirEntry* entry = listing->Find(typed)) return entry->hostName;
  for (const host::DirEntry& entry : listing->entries) {
    if (SameLetters(entry.hostName, name)) return entry.hostName;
  }
  return name;
}

}  // namespace

void SetHostStartDirectory(std::string hostDir) { startDirectory = std::move(hostDir); }

std::string FullPathOfTyped(std::string_view typed) {
  if (typed.empty()) return {};
  if (HasDrive(typed) && typed.size() >= 3 && typed[2] == '\\') return std::string(typed);
  if (HasDrive(typed) || typed.front() == '\\') return FExpand(typed);
  std::string rest(typed);
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  std::string base;
  if (rest == "~" || rest.starts_with("~/")) {
    base = HomeDirectory();
    rest.erase(0, 1);
  } else if (rest.front() != '/') {
    base = startDirectory;
    if (base.empty()) base = HostWorkingDirectory();
  }
  std::vector<Part> parts;
  AddParts(parts, base, false);
  AddParts(parts, rest, true);
  std::string host = "/";
  for (const Part& part : parts) {
    host = host::JoinHostPath(host, part.typed ? MatchEntry(host, part.name) : part.name);
  }
  const std::string dos = DosPathOf(host);
  return dos.empty() ? FExpand(typed) : dos;
}

}  // namespace dos
