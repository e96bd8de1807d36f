// Files as DOS and its run time provide them, over host file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_names.h"
#include "platform/dos_path_resolver.h"
#include "platform/files.h"
#include "platform/host_directory.h"
#include "platform/host_errors.h"

namespace dos {

// File names this struct as its friend, so the functions here reach the private descriptor without
// a public accessor. It hands out a reference because closing and opening also store through it.
struct FileAccess {
  static int& Fd(File& file) { return file.fd_; }
};

namespace {

using host::IoKind;

int Fd(File& file) { return FileAccess::Fd(file); }

// The descriptor becomes -1 whatever close returns, so the destructor cannot close the same number
// again after the system has given it to another open.
void CloseQuietly(File& file) {
  if (file.IsOpen()) close(Fd(file));
  FileAccess::Fd(file) = -1;
}

// A name the host could store but DOS would never hand out.
bool IsCreatableName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // CP437 letters lie above 0x7F. Where char is signed they would be negative and fall below
    // 0x20, so without the cast they would be refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("*?\"<>|\\:").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// Common path of the three open calls. A file still open in `file` is closed before anything is
// checked, so after an error `file` is closed and does not hold its earlier file.
int OpenResolved(File& file, std::string_view dosPath, int flags) {
  CloseQuietly(file);
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  const bool create = (flags & O_CREAT) != 0;
  // The host lets a directory be opened for reading, so it has to be refused before open is
  // called.
  if (resolved.exists && resolved.isDirectory) return ErrAccessDenied;
  if (!resolved.exists) {
    if (!create) return resolved.isRoot ? ErrAccessDenied : ErrFileNotFound;
    if (!IsCreatableName(resolved.leafGiven)) return ErrPathNotFound;
  }
  // O_CLOEXEC keeps the descriptor from leaking into programs started later. The mode 0666 matters
  // only with O_CREAT, and the umask still narrows it.
  const int fd = open(resolved.hostPath.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return host::DosErrorOf(errno, IoKind::Open);
  struct stat st {};
  // The path was looked at before the open and may have changed since, so the descriptor itself is
  // asked once more whether it is a directory.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return ErrAccessDenied;
  }
  if (create) host::ForgetDirectory(resolved.hostDir);
  FileAccess::Fd(file) = fd;
  return 0;
}

}  // namespace

// The source is left at -1, so exactly one File owns the descriptor and closes it.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the descriptor and then go on holding its number.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

File::~File() {
  // A close error is lost here; FileClose is the call that reports it.
  if (fd_ >= 0) close(fd_);
}

int FileOpenRead(File& file, std::string_view dosPath) {
  return OpenResolved(file, dosPath, O_RDONLY);
}

int FileOpenReadWrite(File& file, std::string_view dosPath) {
  return OpenResolved(file, dosPath, O_RDWR);
}

int FileCreate(File& file, std::string_view dosPath) {
  return OpenResolved(file, dosPath, O_RDWR | O_CREAT | O_TRUNC);
}

int FileReadSome(File& file, void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (!file.IsOpen()) return ErrFileNotOpen;
  auto* bytes = static_cast<char*>(buffer);
  // One read may deliver less than was asked, so only a result of 0 counts as the end. With 300
  // bytes left and a count of 512, the first pass gets 300, the next gets 0, and the call succeeds
  // with `got` at 300. After an error `got` still tells what arrived before it.
  while (got < count) {
    const ssize_t n = read(Fd(file), bytes + got, count - got);
    if (n < 0) {
      // A signal came before any byte was transferred, so the same read is simply repeated.
      if (errno == EINTR) continue;
      return host::DosErrorOf(errno, IoKind::Read);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int FileRead(File& file, void* buffer, std::size_t count) {
  std::size_t got = 0;
  if (const int error = FileReadSome(file, buffer, count, got); error != 0) return error;
  // A short read has still filled the start of the buffer and moved the position; the error does
  // not undo either.
  return got == count ? 0 : ErrDiskRead;
}

int FileWrite(File& file, const void* buffer, std::size_t count) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = write(Fd(file), bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return host::DosErrorOf(errno, IoKind::Write);
    }
    // No progress without an error would repeat this loop forever, so it ends as a disk write
    // error. A `count` of 0 never gets here and succeeds.
    if (n == 0) return ErrDiskWrite;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int FileWriteText(File& file, std::string_view text) {
  return FileWrite(file, text.data(), text.size());
}

int FileWriteLine(File& file, std::string_view text) {
  // Text and line end are joined first, so they go out through a single FileWrite.
  std::string line(text);
  line += "\r\n";
  return FileWrite(file, line.data(), line.size());
}

int FileSeek(File& file, std::uint32_t position) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  // The host accepts a position beyond the end; the file does not grow until something is written
  // there.
  if (lseek(Fd(file), static_cast<off_t>(position), SEEK_SET) < 0) {
    return host::DosErrorOf(errno, IoKind::Read);
  }
  return 0;
}

int FileSize(File& file, std::uint32_t& size) {
  size = 0;
  if (!file.IsOpen()) return ErrFileNotOpen;
  struct stat st {};
  // Asking the descriptor for its size leaves the position alone, which seeking to the end would
  // not.
  if (fstat(Fd(file), &st) != 0) return host::DosErrorOf(errno, IoKind::Read);
  size = host::SizeOf(st.st_size);
  return 0;
}

int FilePosition(File& file, std::uint32_t& position) {
  position = 0;
  if (!file.IsOpen()) return ErrFileNotOpen;
  const off_t at = lseek(Fd(file), 0, SEEK_CUR);
  if (at < 0) return host::DosErrorOf(errno, IoKind::Read);
  position = host::SizeOf(at);
  return 0;
}

int FileEof(File& file, bool& atEnd) {
  // Set before anything can fail, so a loop that runs until the end also stops on an error.
  atEnd = true;
  std::uint32_t position = 0;
  std::uint32_t size = 0;
  if (const int error = FilePosition(file, position); error != 0) return error;
  if (const int error = FileSize(file, size); error != 0) return error;
  // A seek may have gone past the end, so a position of 400 in a file of 300 bytes counts as the
  // end too.
  atEnd = position >= size;
  return 0;
}

int FileTruncate(File& file) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  const off_t at = lseek(Fd(file), 0, SEEK_CUR);
  if (at < 0 || ftruncate(Fd(file), at) != 0) {
    // ftruncate can give EINVAL for a descriptor not open for writing, which is reported as access
    // denied.
    return errno == EINVAL ? ErrAccessDenied : host::DosErrorOf(errno, IoKind::Write);
  }
  return 0;
}

int FileClose(File& file) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  const int result = close(Fd(file));
  const int saved = errno;
  FileAccess::Fd(file) = -1;
  // An interrupted close counts as done and is not retried, since the number may already belong to
  // another file. The File is marked closed even on failure, so a second FileClose gives 103.
  return result == 0 || saved == EINTR ? 0 : host::DosErrorOf(saved, IoKind::Write);
}

int FileErase(std::string_view dosPath) {
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (!resolved.exists) return ErrFileNotFound;
  if (resolved.isDirectory) return ErrAccessDenied;
  if (unlink(resolved.hostPath.c_str()) != 0) return host::DosErrorOf(errno, IoKind::Change);
  host::ForgetDirectory(resolved.hostDir);
  return 0;
}

namespace {

// Resolves both ends of a rename; `to` may name an existing entry.
int ResolveRename(std::string_view from, std::string_view to, paths::ResolvedPath& source,
                  paths::ResolvedPath& target) {
  // The source is checked first, so a missing source is reported even when the target is wrong as
  // well.
  if (const int error = paths::Resolve(from, source); error != 0) return error;
  if (!source.exists || source.isRoot) return ErrFileNotFound;
  if (const int error = paths::Resolve(to, target); error != 0) return error;
  if (target.isRoot) return ErrAccessDenied;
  if (target.drive != source.drive) return ErrNotSameDevice;
  if (!target.exists && !IsCreatableName(target.leafGiven)) return ErrPathNotFound;
  return 0;
}

// `targetHost` comes separately because the callers differ: FileRename passes the name as newly
// given, FileReplace the resolved host path.
int HostRename(const paths::ResolvedPath& source, const paths::ResolvedPath& target,
               const std::string& targetHost) {
  if (rename(source.hostPath.c_str(), targetHost.c_str()) != 0) {
    return host::DosErrorOf(errno, IoKind::Change);
  }
  host::ForgetDirectory(source.hostDir);
  host::ForgetDirectory(target.hostDir);
  return 0;
}

}  // namespace

int FileRename(std::string_view fromDosPath, std::string_view toDosPath) {
  paths::ResolvedPath source, target;
  if (const int error = ResolveRename(fromDosPath, toDosPath, source, target); error != 0) {
    return error;
  }
  // Renaming an entry onto itself only changes how its name is written.
  const bool sameEntry = target.exists && target.hostPath == source.hostPath;
  // The host's rename would silently replace an existing file, so that case must be stopped here.
  if (target.exists && !sameEntry) return ErrAccessDenied;
  return HostRename(source, target, host::JoinHostPath(target.hostDir, target.leafGiven));
}

int FileReplace(std::string_view fromDosPath, std::string_view toDosPath) {
  paths::ResolvedPath source, target;
  if (const int error = ResolveRename(fromDosPath, toDosPath, source, target); error != 0) {
    return error;
  }
  if (source.isDirectory || target.isDirectory) return ErrAccessDenied;
  // The resolved path names the entry already there, so an existing target keeps its host
  // spelling.
  return HostRename(source, target, target.hostPath);
}

int GetFileAttributes(std::string_view dosPath, std::uint8_t& attr) {
  attr = 0;
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (!resolved.exists) return ErrFileNotFound;
  if (resolved.isRoot) {
    attr = AttrDirectory;
    return 0;
  }
  struct stat st {};
  if (stat(resolved.hostPath.c_str(), &st) != 0) return host::DosErrorOf(errno, IoKind::Open);
  const auto slash = resolved.hostPath.rfind('/');
  // Were there no slash, npos + 1 would wrap to 0 and the whole path would be taken as the name.
  attr = host::AttributesOf(resolved.hostPath.c_str(), resolved.hostPath.substr(slash + 1), st);
  return 0;
}

}  // namespace dos
