/*
 * Puts host results into DOS terms: an errno becomes the DOS error that fits the kind of
 * operation, and a stat result becomes attribute bits.
 */
#include "platform/host_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace dos::host {

int DosErrorOf(int hostErrno, IoKind kind) {
  switch (hostErrno) {
    case ENOENT:
      // The same errno differs by kind: ENOENT is ErrDiskRead for a Read, ErrFileNotFound
      // otherwise.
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
      // Running out of space or quota stays a write error here: for Change, ENOSPC gives
      // ErrDiskWrite, EIO ErrAccessDenied.
      return hostErrno == ENOSPC || hostErrno == EDQUOT ? ErrDiskWrite : ErrAccessDenied;
  }
  return ErrAccessDenied;
}

std::uint8_t AttributesOf(const char* hostPath, std::string_view hostName, const struct stat& st) {
  std::uint8_t attr = S_ISDIR(st.st_mode) ? AttrDirectory : AttrArchive;
  // Any failure of access() counts, so an entry removed since its stat also shows as read-only.
  if (access(hostPath, W_OK) != 0) attr |= AttrReadOnly;
  if (!hostName.empty() && hostName.front() == '.') attr |= AttrHidden;
  return attr;
}

}  // namespace dos::host
