/*
 * Turns host results into DOS terms: an errno goes through DosErrorOf, and stat data becomes
 * attribute bits and a 32-bit size. The attribute functions differ only in how they decide
 * read-only; all of them end in AttributesOfKind, which sets the bits. The user and group ids used
 * for the mode check are read once and kept for the run.
 */
#include "platform/dos/host_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include "platform/dos/files.h"

namespace dos::host {

// The errno decides first; `kind` matters only for ENOENT, EBADF and values the first switch does
// not list. So EIO gives 100 on Read, 101 on Write and 5 on Open.
int DosErrorOf(int hostErrno, IoKind kind) {
  switch (hostErrno) {
    case ENOENT:
      return kind == IoKind::Read ? ErrDiskRead : ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return ErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EBUSY:
    case ENOTEMPTY:
      return ErrAccessDenied;
    case EXDEV:
      return ErrNotSameDevice;
    case EBADF:
      return kind == IoKind::Open ? ErrInvalidHandle : ErrAccessDenied;
    default:
      break;
  }
  switch (kind) {
    case IoKind::Read:
      return ErrDiskRead;
    case IoKind::Write:
      return ErrDiskWrite;
    case IoKind::Open:
    case IoKind::Change:
      return hostErrno == ENOSPC || hostErrno == EDQUOT ? ErrDiskWrite : ErrAccessDenied;
  }
  return ErrAccessDenied;
}

namespace {

bool InOurGroups(gid_t gid) {
  // The first getgroups call only asks for the count; a failure of either call leaves the list
  // empty.
  static const std::vector<gid_t> groups = [] {
    std::vector<gid_t> list(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    const int n = getgroups(static_cast<int>(list.size()), list.data());
    list.resize(static_cast<std::size_t>(std::max(n, 0)));
    return list;
  }();
  return gid == getegid() || std::find(groups.begin(), groups.end(), gid) != groups.end();
}

bool WritableByUs(const struct stat& st) {
  static const uid_t uid = geteuid();  // the same for every entry of a run
  if (uid == 0) return true;
  // The first class that fits decides alone: our own file with mode 0464 is not writable, though
  // its group bit is set.
  if (st.st_uid == uid) return (st.st_mode & S_IWUSR) != 0;
  if (InOurGroups(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

std::uint8_t Attributes(std::string_view hostName, const struct stat& st, bool readOnly) {
  return AttributesOfKind(hostName, S_ISDIR(st.st_mode), readOnly);
}

}  // namespace

std::uint8_t AttributesOfKind(std::string_view hostName, bool isDirectory, bool readOnly) {
  std::uint8_t attr = isDirectory ? AttrDirectory : AttrArchive;
  if (readOnly) attr |= AttrReadOnly;
  // A directory named ".cfg" gets 10h | 02h = 12h.
  if (!hostName.empty() && hostName.front() == '.') attr |= AttrHidden;
  return attr;
}

std::uint8_t AttributesFromMode(std::string_view hostName, const struct stat& st,
                                bool readOnlyFileSystem) {
  return Attributes(hostName, st, readOnlyFileSystem || !WritableByUs(st));
}

std::uint8_t AttributesOf(const char* hostPath, std::string_view hostName, const struct stat& st) {
  // Any failure of access counts as read-only, not just a refusal.
  return Attributes(hostName, st, access(hostPath, W_OK) != 0);
}

std::uint32_t SizeOf(off_t size) {
  if (size < 0) return 0;
  constexpr auto max = std::numeric_limits<std::uint32_t>::max();
  // Compared in 64 bits, before narrowing, so 5 GiB gives 4294967295 instead of wrapping to 1 GiB.
  return static_cast<std::uint64_t>(size) > max ? max : static_cast<std::uint32_t>(size);
}

}  // namespace dos::host
