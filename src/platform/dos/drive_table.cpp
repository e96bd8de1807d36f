// The drive table, the current drive and directories, and the mapping of DOS
// paths onto host paths and back.
#include "platform/dos/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/dos/dos_path_resolver.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/names/dos_names.h"
#include "platform/names/host_directory.h"
#include "platform/posix/host_path.h"
#include "platform/posix/remembered_stat.h"

namespace dos {

namespace {

// One mounted drive. For the current drive the stored directory may be out of date, because the
// host working directory is what counts there; ChangeDrive stores it on leaving the drive.
struct Drive {
  std::string hostDir;
  std::vector<std::string> currentDir;  // DOS names; kept for drives not current
};

// The DOS names of the working directory below its drive's directory, as
// found in one stretch of remembered host states.
struct KeptParts {
  // Zero means nothing may be reused: SyncCurrentDrive then works the parts out again.
  std::uint64_t stretch = 0;
  std::string cwd;
  std::string root;
  std::vector<std::string> parts;
};

// At the start only C: exists, showing the whole host file system from "/".
struct DriveTable {
  std::array<std::optional<Drive>, 26> drives;
  char current = 'C';
  KeptParts workingParts;
  DriveTable() { drives['C' - 'A'] = Drive{"/", {}}; }
};

DriveTable& Table() {
  static DriveTable table;
  return table;
}

// Must come before DriveSlot for a letter from outside, since DriveSlot uses it as an index
// without a check.
bool IsLetter(char c) {
  const char upper = names::FoldChar(c);
  return upper >= 'A' && upper <= 'Z';
}

// The letter may be in either case: "d" and "D" both reach slot 3. An empty slot is a drive that
// is not mounted.
std::optional<Drive>& DriveSlot(char letter) {
  return Table().drives[names::FoldChar(letter) - 'A'];
}

// Absolute, without ".", ".." or doubled slashes; taken lexically, as DOS does.
std::string NormalizeHostPath(std::string_view path) {
  std::string full(path);
  // A relative path is taken from the host working directory, so the result depends on where the
  // process stands at the time of the call.
  if (full.empty() || full.front() != '/') full = host::JoinHostPath(HostWorkingDirectory(), full);
  std::vector<std::string_view> parts;
  host::AddHostPathParts(parts, full, [](std::string_view part) { return part; });
  std::string out;
  for (auto part : parts) (out += '/') += part;
  return out.empty() ? "/" : out;
}

bool IsUnder(const std::string& root, const std::string& path) {
  // The root needs its own case: it already ends in a slash, so the boundary test below would look
  // one character too far and refuse "/home".
  if (root == "/") return true;
  // The character after the root must be a slash or the end, or "/games2" would count as lying
  // under "/games".
  return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// DOS names of the components of `path` below `root` (a normalized path under it).
std::vector<std::string> DosPartsUnder(const std::string& root, const std::string& path) {
  std::vector<std::string> parts;
  std::string dir = root;
  // For "/" one character is skipped; otherwise the rest keeps its leading slash, which the loop
  // removes. Root "/home" and path "/home/me/x" leave "/me/x", giving the parts for "me" and "x".
  std::string_view rest = std::string_view(path).substr(root == "/" ? 1 : root.size());
  while (!rest.empty()) {
    if (rest.front() == '/') rest.remove_prefix(1);
    const auto slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (name.empty()) continue;
    // The direct way comes first, as it needs no listing here. If it gives nothing, the directory
    // is listed, and an entry not found there still gets a folded, possibly lossy name, so there
    // is one part for each component.
    std::string dosName = host::DosNameDirectly(dir, name);
    if (dosName.empty()) {
      const auto listing = host::ListDirectory(dir);
      const host::DirEntry* entry = listing ? listing->FindHost(name) : nullptr;
      dosName = entry ? entry->dosName : names::Fold(names::HostNameToCp437Lossy(name));
    }
    parts.push_back(std::move(dosName));
    // The walk goes on with the host name, because the DOS name may differ from it and need not
    // exist on the host.
    dir = host::JoinHostPath(dir, name);
  }
  return parts;
}

// The drive that shows a host path: the current one when it reaches it, else
// the one with the longest host directory, the lowest letter on a tie.
char DriveOfHostPath(const std::string& path, bool preferCurrent) {
  auto& table = Table();
  const auto& current = table.drives[table.current - 'A'];
  // With C: on "/" and D: on "/games", the path "/games/doom" belongs to C: while C: is current
  // and preferred; without the preference D: wins by its longer directory.
  if (preferCurrent && current && IsUnder(current->hostDir, path)) return table.current;
  char best = 0;
  std::size_t bestLength = 0;
  for (int i = 0; i < 26; ++i) {
    const auto& drive = table.drives[i];
    if (!drive || !IsUnder(drive->hostDir, path)) continue;
    // Strictly longer, so that the first letter found keeps a tie.
    if (best == 0 || drive->hostDir.size() > bestLength) {
      best = static_cast<char>('A' + i);
      bestLength = drive->hostDir.size();
    }
  }
  return best;
}

// Follows the host working directory: the current drive is the one that
// reaches it (unless none does).
char SyncCurrentDrive(std::vector<std::string>* parts) {
  auto& table = Table();
  const std::string cwd = NormalizeHostPath(HostWorkingDirectory());
  const char drive = DriveOfHostPath(cwd, true);
  // If no drive reaches the working directory, the table keeps its current letter and the caller
  // gets empty parts, as for the drive's root.
  if (drive != 0) {
    table.current = drive;
    if (parts) {
      const std::string& root = DriveSlot(drive)->hostDir;
      KeptParts& kept = table.workingParts;
      const std::uint64_t stretch = host::StatStretch();
      // Kept parts hold only for the same stretch, working directory and drive root. A change in
      // one of them, such as a new mount, makes the walk over the components run again.
      if (stretch == 0 || kept.stretch != stretch || kept.cwd != cwd || kept.root != root) {
        kept = {stretch, cwd, root, DosPartsUnder(root, cwd)};
      }
      *parts = kept.parts;
    }
  } else if (parts) {
    parts->clear();
  }
  return table.current;
}

std::vector<std::string> CurrentDirParts(char drive) {
  std::vector<std::string> parts;
  // The current drive's parts come from the host working directory; for another drive the stored
  // ones count, and a drive that is not mounted has none.
  if (SyncCurrentDrive(&parts) == drive) return parts;
  const auto& slot = DriveSlot(drive);
  return slot ? slot->currentDir : std::vector<std::string>{};
}

// No parts give the root "C:\"; the parts "A" and "B" give "C:\A\B", without a backslash at the
// end.
std::string DosForm(char drive, const std::vector<std::string>& parts) {
  std::string out{drive, ':', '\\'};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  return out;
}

// 0 when the host directory can be listed, else why not.
int ReadableDirectory(const std::string& hostDir) {
  struct stat st {};
  if (host::StatPath(hostDir, st) != 0 || !S_ISDIR(st.st_mode)) return ErrPathNotFound;
  return access(hostDir.c_str(), R_OK) == 0 ? 0 : ErrAccessDenied;
}

// Walks the path from the drive's directory down, matching each DOS name to a host entry. The
// strict form stops at the first directory that fails. The lenient form remembers the error but
// goes on building hostPath, so HostPathOf can name a place that does not exist.
int ResolveImpl(std::string_view dosPath, paths::ResolvedPath& out, bool lenient) {
  out = {};
  paths::ExpandedPath expanded;
  if (const int error = paths::Expand(dosPath, expanded); error != 0) return error;
  const auto& slot = DriveSlot(expanded.drive);
  if (!slot) return ErrInvalidDrive;
  out.drive = expanded.drive;
  std::string dir = slot->hostDir;
  out.hostDir = dir;
  out.hostPath = dir;
  // The drive's directory itself; below it each directory was found by the
  // step before.
  const int rootError = dir == "/" ? 0 : ReadableDirectory(dir);  // "/" is always there
  if (expanded.parts.empty()) {
    // A root resolves with 0 even if its directory is missing or unreadable; callers have to look
    // at exists.
    out.isRoot = true;
    out.exists = out.isDirectory = rootError == 0;
    return 0;
  }
  int error = rootError;
  struct stat state {};  // of `dir`, as the step before found it
  for (std::size_t i = 0; i < expanded.parts.size(); ++i) {
    const std::string& part = expanded.parts[i];
    const bool last = i + 1 == expanded.parts.size();
    host::DirEntry found;
    const host::DirEntry* entry = nullptr;
    // After an error no more lookups are made. In lenient mode the remaining names are converted
    // as given and appended.
    if (error == 0) {
      switch (host::FindEntry(dir, part, found, &state)) {
        case host::Lookup::Found:
          entry = &found;
          break;
        case host::Lookup::Missing:
          break;
        case host::Lookup::Denied:
          error = ErrAccessDenied;
          break;
        case host::Lookup::NeedsListing:
          // The reason is still in errno from the lookup, so no other call may come between the
          // two.
          error = errno == EACCES ? ErrAccessDenied : ErrPathNotFound;
          break;
      }
    }
    if (last) {
      out.hostDir = dir;
      out.leafGiven = names::Cp437ToHostName(part);
      // A missing last component is no error: the result is 0 with exists false, and hostPath and
      // leafGiven tell a creating caller where the new entry goes.
      out.exists = entry != nullptr && error == 0;
      out.isDirectory = out.exists && entry->isDirectory;
      out.hostPath = host::JoinHostPath(dir, entry ? entry->hostName : out.leafGiven);
    } else {
      // A file in the middle of a path is treated like a missing directory.
      if ((!entry || !entry->isDirectory) && error == 0) error = ErrPathNotFound;
      if (error != 0 && !lenient) return error;
      // The spelling on the host replaces the one given, since host names may differ in case.
      dir = host::JoinHostPath(dir, entry ? entry->hostName : names::Cp437ToHostName(part));
    }
  }
  return error;
}

}  // namespace

namespace paths {

// Works on names alone and never asks whether the path exists or the drive is mounted. An empty
// path gives the current directory of the current drive.
int Expand(std::string_view dosPath, ExpandedPath& out) {
  out = {};
  std::string path(dosPath);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!IsLetter(rest[0])) return ErrInvalidDrive;
    out.drive = names::FoldChar(rest[0]);
    rest.remove_prefix(2);
  } else {
    out.drive = SyncCurrentDrive(nullptr);
  }
  // Without a leading backslash the path continues from the drive's own current directory. With D:
  // standing in "\A", "D:X" becomes the parts "A" and "X".
  if (rest.empty() || rest.front() != '\\') out.parts = CurrentDirParts(out.drive);
  while (!rest.empty()) {
    const auto slash = rest.find('\\');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (slash != std::string_view::npos && rest.empty()) out.trailingBackslash = true;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." at the root is ignored, so a path cannot climb above the drive's directory by its
      // names.
      if (!out.parts.empty()) out.parts.pop_back();
      continue;
    }
    out.parts.emplace_back(part);
  }
  // A root is already written with a final backslash; keeping the flag would make FExpand turn
  // "C:\" into "C:\\".
  if (out.parts.empty()) out.trailingBackslash = false;
  return 0;
}

int Resolve(std::string_view dosPath, ResolvedPath& out) {
  return ResolveImpl(dosPath, out, false);
}

}  // namespace paths

void MountDrive(char letter, std::string_view hostDir) {
  if (!IsLetter(letter)) return;
  // Mounting over an existing drive replaces it and puts its current directory back to the root.
  // The host directory is not checked here; a missing one shows when a path is resolved.
  DriveSlot(letter) = Drive{NormalizeHostPath(hostDir), {}};
}

bool DriveExists(char letter) { return IsLetter(letter) && DriveSlot(letter).has_value(); }

void ResetDriveTable() {
  // The host working directory is left alone, so the next query derives the current directory from
  // it through C: again.
  Table() = DriveTable();
  host::ForgetAllDirectories();
}

char CurrentDrive() { return SyncCurrentDrive(nullptr); }

std::string GetCurrentDir() {
  std::vector<std::string> parts;
  const char drive = SyncCurrentDrive(&parts);
  return DosForm(drive, parts);
}

int ChangeDir(std::string_view dosPath) {
  // Expand would read an empty path as the current directory and succeed, so it is refused first.
  if (dosPath.empty()) return ErrPathNotFound;
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (!resolved.exists || !resolved.isDirectory) return ErrPathNotFound;
  if (resolved.drive != CurrentDrive()) {
    // The names are derived from the host path found, so the stored directory has the entries' DOS
    // names and not the spelling typed.
    DriveSlot(resolved.drive)->currentDir =
        DosPartsUnder(DriveSlot(resolved.drive)->hostDir, resolved.hostPath);
    return 0;
  }
  // The table needs no update here: the current directory is read back from the host at each
  // query.
  if (ChangeHostDirectory(resolved.hostPath) != 0) {
    return errno == EACCES ? ErrAccessDenied : ErrPathNotFound;
  }
  return 0;
}

int ChangeDrive(char letter) {
  if (!DriveExists(letter)) return ErrInvalidDrive;
  const char target = names::FoldChar(letter);
  std::vector<std::string> parts;
  const char current = SyncCurrentDrive(&parts);
  if (current == target) return 0;
  // Saved before the host directory moves, because afterwards it could no longer be derived.
  DriveSlot(current)->currentDir = parts;
  paths::ResolvedPath resolved;
  const std::string where = DosForm(target, DriveSlot(target)->currentDir);
  const bool found = paths::Resolve(where, resolved) == 0 && resolved.isDirectory;
  if (!found || ChangeHostDirectory(resolved.hostPath) != 0) {
    // The directory remembered for the target may have gone since; the drive's root is then tried,
    // and only if that fails is the change refused, with the old drive still current.
    if (ChangeHostDirectory(DriveSlot(target)->hostDir) != 0) return ErrInvalidDrive;
    DriveSlot(target)->currentDir.clear();
  }
  // Has to be set explicitly. The sync prefers the current letter while it reaches the working
  // directory, so a C: on "/" would otherwise stay current after a change to D: on "/games".
  Table().current = target;
  return 0;
}

SavedDirectories::SavedDirectories() : hostDir_(HostWorkingDirectory()) {
  drive_ = SyncCurrentDrive(nullptr);
  for (std::size_t i = 0; i < dirs_.size(); ++i) {
    if (const auto& drive = Table().drives[i]) dirs_[i] = drive->currentDir;
  }
}

// Drives mounted since the constructor ran stay mounted, with their current directory at the root.
// The letter is set before the host directory moves back, so the next sync prefers it.
SavedDirectories::~SavedDirectories() {
  auto& table = Table();
  for (std::size_t i = 0; i < dirs_.size(); ++i) {
    if (auto& drive = table.drives[i]) drive->currentDir = dirs_[i];
  }
  if (table.drives[drive_ - 'A']) table.current = drive_;
  // A destructor has nobody to report to; if the directory is gone, the process stays where it is.
  static_cast<void>(ChangeHostDirectory(hostDir_));
}

std::string HostPathOf(std::string_view dosPath) {
  paths::ResolvedPath resolved;
  const int error = ResolveImpl(dosPath, resolved, true);
  // Other errors are ignored on purpose, as the lenient walk has filled in the path all the same.
  return error == ErrInvalidDrive ? std::string() : resolved.hostPath;
}

std::string DosPathOf(std::string_view hostPath) {
  const std::string path = NormalizeHostPath(hostPath);
  // The current drive gets no preference, so the result does not depend on which drive is current,
  // only on the mounts.
  const char drive = DriveOfHostPath(path, false);
  if (drive == 0) return {};
  return DosForm(drive, DosPartsUnder(DriveSlot(drive)->hostDir, path));
}

std::string FExpand(std::string_view dosPath) {
  paths::ExpandedPath expanded;
  // Only a bad drive character gets here, as in "1:X"; the input then comes back merely
  // upper-cased.
  if (paths::Expand(dosPath, expanded) != 0) return names::Fold(dosPath);
  std::string out = DosForm(expanded.drive, expanded.parts);
  if (expanded.trailingBackslash) out += '\\';
  return names::Fold(out);
}

}  // namespace dos
