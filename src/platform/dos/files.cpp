// Files as DOS and its run time provide them, over host file descriptors.
#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "platform/bios/backend.h"
#include "platform/dos/dos_path_resolver.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_errors.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/names/dos_names.h"
#include "platform/names/host_directory.h"

namespace dos {

// Gives the free helpers below references to the private state of File. A file being created has
// all three paths set; for a file opened by name, or a closed one, they are empty, and that is how
// the two kinds are told apart.
struct FileAccess {
  static int& Fd(File& file) { return file.fd_; }
  static std::string& NewHostPath(File& file) { return file.newHostPath_; }
  static std::string& TargetHostPath(File& file) { return file.targetHostPath_; }
  static std::string& ListedHostDir(File& file) { return file.listedHostDir_; }
};

namespace {

using host::IoKind;

// The file whose creation, writing, closing or removal failed last, for the
// fatal-error report; cleared when one of these succeeds.
std::string failedWriteFile;

// Returns the error unchanged, so that a caller can wrap its result in it. A success forgets an
// earlier failure, even one of another file.
int NoteWrite(int error, std::string dosPath) {
  failedWriteFile = error != 0 ? std::move(dosPath) : std::string();
  return error;
}

int EraseFile(std::string_view dosPath);

// Only a created file knows its target; for a file opened by name the result is empty.
std::string DosPathOfFile(File& file) {
  const std::string& target = FileAccess::TargetHostPath(file);
  return target.empty() ? std::string() : DosPathOf(target);
}

int Fd(File& file) { return FileAccess::Fd(file); }

// A created file that never reached its close is dropped; its target stays.
void DropNewFile(File& file) {
  std::string& fresh = FileAccess::NewHostPath(file);
  // The listing is forgotten only if there was a new file, so this may be called on a file in
  // whatever state.
  if (!fresh.empty()) {
    unlink(fresh.c_str());
    host::ForgetDirectory(FileAccess::ListedHostDir(file));
  }
  fresh.clear();
  FileAccess::TargetHostPath(file).clear();
  FileAccess::ListedHostDir(file).clear();
}

// Leaves the file ready for reuse and reports nothing. What was written to a created file is
// discarded here; only FileClose puts it in place.
void CloseQuietly(File& file) {
  if (file.IsOpen()) close(Fd(file));
  FileAccess::Fd(file) = -1;
  DropNewFile(file);
}

// A name the host could store but DOS would never hand out.
bool IsCreatableName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // Taken as unsigned so that bytes from 0x80 up, the accented letters of a DOS name, are not
    // mistaken for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("*?\"<>|\\:").find(c) != std::string_view::npos) return false;
  }
  return true;
}

int OpenResolved(File& file, std::string_view dosPath, int flags) {
  // The old file is given up before the new path is looked at, so a failed open leaves the
  // variable closed.
  CloseQuietly(file);
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (resolved.exists && resolved.isDirectory) return ErrAccessDenied;
  if (!resolved.exists) return resolved.isRoot ? ErrAccessDenied : ErrFileNotFound;
  const int fd = open(resolved.hostPath.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return host::DosErrorOf(errno, IoKind::Open);
  struct stat st {};
  // Opening a directory for reading succeeds on the host, and the entry may have changed since it
  // was resolved, so the open descriptor is asked again.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return ErrAccessDenied;
  }
  FileAccess::Fd(file) = fd;
  return 0;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string HostDirOf(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// The file a path finally names: symbolic links followed to their end, so
// that a link stays a link and its target is what gets replaced.
std::string FinalHostPath(std::string path) {
  // The limit ends a circle of links; the path reached by then is returned.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // One byte more than the link's stated length, so that a completely filled buffer shows the
    // link has grown and may be cut off. Some file systems state 0; 256 bytes are used then.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return path;
    link.resize(static_cast<std::size_t>(n));
    // A relative link counts from the directory that holds the link, not from the working
    // directory.
    path = link.front() == '/' ? link : host::JoinHostPath(HostDirOf(path), link);
  }
  return path;
}

// A name for the new file beside its target, unknown beforehand.
std::string NewFileName(std::string_view targetLeaf) {
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())
                                                             << 32};
  static constexpr std::string_view Digits =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name = ".";
  // The cut keeps the name within the usual limit of 255 bytes: a dot, 200 bytes, a dot and 8
  // digits make 210.
  name += targetLeaf.substr(0, 200);
  name += '.';
  std::uint64_t bits = random();
  for (int i = 0; i < 8; ++i, bits /= Digits.size()) name += Digits[bits % Digits.size()];
  return name;
}

// The new file is created exclusively and never through a link: nothing
// planted beside the target can catch what is written.
int CreateNewFileBeside(const std::string& target, std::string& fresh, int& fd) {
  // The new file must share the target's directory, because the final rename works only within one
  // file system.
  const std::string dir = HostDirOf(target);
  const std::string leaf = target.substr(target.rfind('/') + 1);
  for (int attempt = 0; attempt < 64; ++attempt) {
    fresh = host::JoinHostPath(dir, NewFileName(leaf));
    fd = open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return 0;
    // Only a name already taken is worth another try; a missing right or a full disk would fail
    // the same way each time.
    if (errno != EEXIST) break;
  }
  fresh.clear();
  return host::DosErrorOf(errno, IoKind::Open);
}

// Opens a new file beside the target and leaves the target untouched until CloseFile renames over
// it. Until then the old contents can still be read under the name, and a program that stops
// halfway does not damage them.
int CreateWhole(File& file, std::string_view dosPath) {
  CloseQuietly(file);
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (resolved.exists && resolved.isDirectory) return ErrAccessDenied;
  if (!resolved.exists) {
    if (resolved.isRoot) return ErrAccessDenied;
    if (!IsCreatableName(resolved.leafGiven)) return ErrPathNotFound;
  }
  const std::string target = FinalHostPath(resolved.hostPath);
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  // The later rename would put a plain file in the place of a device or pipe, so these are
  // refused.
  if (replacing && !S_ISREG(old.st_mode)) return ErrAccessDenied;
  // A rename needs rights on the directory only and would replace a write-protected file, so the
  // right to write is asked for here, with the effective user.
  if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return host::DosErrorOf(errno, IoKind::Open);
  }
  std::string fresh;
  int fd = -1;
  if (const int error = CreateNewFileBeside(target, fresh, fd); error != 0) return error;
  // The rename brings in a new file with its own mode; copying the permission bits keeps those of
  // the old one.
  if (replacing) fchmod(fd, old.st_mode & 0777);
  host::ForgetDirectory(HostDirOf(fresh));
  FileAccess::Fd(file) = fd;
  FileAccess::NewHostPath(file) = fresh;
  FileAccess::TargetHostPath(file) = target;
  // The directory the DOS path named, which differs from the target's own when the name is a link
  // leading elsewhere.
  FileAccess::ListedHostDir(file) = resolved.hostDir;
  return 0;
}

// Puts a complete new file in its target's place.
int ReplaceTarget(File& file) {
  // The three paths are emptied first, so that a later DropNewFile finds nothing to remove once
  // the file is in place.
  const std::string fresh = std::exchange(FileAccess::NewHostPath(file), {});
  const std::string target = std::exchange(FileAccess::TargetHostPath(file), {});
  const std::string listed = std::exchange(FileAccess::ListedHostDir(file), {});
  const int result = rename(fresh.c_str(), target.c_str());
  // Kept because the unlink and the cache calls below may change errno.
  const int saved = errno;
  if (result != 0) unlink(fresh.c_str());
  host::ForgetDirectory(HostDirOf(fresh));
  host::ForgetDirectory(listed);
  return result == 0 ? 0 : host::DosErrorOf(saved, IoKind::Write);
}

}  // namespace

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      newHostPath_(std::move(other.newHostPath_)),
      targetHostPath_(std::move(other.targetHostPath_)),
      listedHostDir_(std::move(other.listedHostDir_)) {
  // A moved-from string may still hold text. If it did, the destructor of the old object would
  // delete the new file that now belongs to this one.
  other.newHostPath_.clear();
  other.targetHostPath_.clear();
  other.listedHostDir_.clear();
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The file held so far is closed first; if it was a created one, its contents are dropped.
    CloseQuietly(*this);
    fd_ = std::exchange(other.fd_, -1);
    newHostPath_ = std::exchange(other.newHostPath_, {});
    targetHostPath_ = std::exchange(other.targetHostPath_, {});
    listedHostDir_ = std::exchange(other.listedHostDir_, {});
  }
  return *this;
}

File::~File() { CloseQuietly(*this); }

int FileOpenRead(File& file, std::string_view dosPath) {
  // A read failure has no file to report, so an older entry must not be taken for its cause.
  failedWriteFile.clear();
  return OpenResolved(file, dosPath, O_RDONLY);
}

int FileOpenReadWrite(File& file, std::string_view dosPath) {
  return NoteWrite(OpenResolved(file, dosPath, O_RDWR), FExpand(dosPath));
}

int FileCreate(File& file, std::string_view dosPath) {
  return NoteWrite(CreateWhole(file, dosPath), FExpand(dosPath));
}

// Reads on until the count is reached or the file ends, since one read may return less. A short
// result is no error: with 30 bytes left, a count of 100 returns 0 and got is 30.
int FileReadSome(File& file, void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  if (!file.IsOpen()) return ErrFileNotOpen;
  auto* bytes = static_cast<char*>(buffer);
  while (got < count) {
    const ssize_t n = read(Fd(file), bytes + got, count - got);
    if (n < 0) {
      // A signal came before data was read; the same read is tried again.
      if (errno == EINTR) continue;
      return host::DosErrorOf(errno, IoKind::Read);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

// For callers that need the full count. On a short read the buffer already holds the bytes that
// were there.
int FileRead(File& file, void* buffer, std::size_t count) {
  std::size_t got = 0;
  if (const int error = FileReadSome(file, buffer, count, got); error != 0) return error;
  return got == count ? 0 : ErrDiskRead;
}

namespace {

int WriteAll(File& file, const void* buffer, std::size_t count) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = write(Fd(file), bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return host::DosErrorOf(errno, IoKind::Write);
    }
    // Without this a write that accepts nothing would keep the loop running forever.
    if (n == 0) return ErrDiskWrite;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int CloseFile(File& file);

}  // namespace

int FileWrite(File& file, const void* buffer, std::size_t count) {
  // The file's DOS path is worked out only for the report of a failure.
  const int error = WriteAll(file, buffer, count);
  return NoteWrite(error, error != 0 ? DosPathOfFile(file) : std::string());
}

int FileWriteText(File& file, std::string_view text) {
  return FileWrite(file, text.data(), text.size());
}

int FileWriteLine(File& file, std::string_view text) {
  // Text and line end are joined first, so they go out in one FileWrite.
  std::string line(text);
  line += "\r\n";
  return FileWrite(file, line.data(), line.size());
}

// A position past the end is accepted; the file grows only when something is written there.
int FileSeek(File& file, std::uint32_t position) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  if (lseek(Fd(file), static_cast<off_t>(position), SEEK_SET) < 0) {
    return host::DosErrorOf(errno, IoKind::Read);
  }
  return 0;
}

FileBytes::~FileBytes() {
  if (data_ != nullptr) munmap(const_cast<std::uint8_t*>(data_), size_);
}

// The size comes from the caller and must not exceed the file's, since touching a mapped page
// wholly past the end raises a signal instead of an error. The mapping stays valid after the file
// is closed, until the FileBytes is destroyed.
int FileMapRead(File& file, std::uint32_t size, FileBytes& bytes) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  // One FileBytes holds one mapping; a second would lose the address of the first. An empty
  // mapping is refused by the host as well.
  if (bytes.data_ != nullptr || size == 0) return ErrDiskRead;
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, Fd(file), 0);
  if (map == MAP_FAILED) return host::DosErrorOf(errno, IoKind::Read);
  // Only a hint to read ahead, so its result does not matter.
  madvise(map, size, MADV_SEQUENTIAL);
  bytes.data_ = static_cast<const std::uint8_t*>(map);
  bytes.size_ = size;
  return 0;
}

int FileSize(File& file, std::uint32_t& size) {
  size = 0;
  if (!file.IsOpen()) return ErrFileNotOpen;
  struct stat st {};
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
  // Set before the checks can fail, so that a loop reading until the end stops on an error too.
  atEnd = true;
  std::uint32_t position = 0;
  std::uint32_t size = 0;
  if (const int error = FilePosition(file, position); error != 0) return error;
  if (const int error = FileSize(file, size); error != 0) return error;
  // A seek may have gone past the end, hence not a test for equality.
  atEnd = position >= size;
  return 0;
}

// Cuts at the current position: at 100 in a file of 300 bytes, 100 remain. Past the end, the file
// is extended instead.
int FileTruncate(File& file) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  const off_t at = lseek(Fd(file), 0, SEEK_CUR);
  if (at < 0 || ftruncate(Fd(file), at) != 0) {
    // The host answers EINVAL for a descriptor not open for writing, which DOS callers know as
    // access denied.
    return errno == EINVAL ? ErrAccessDenied : host::DosErrorOf(errno, IoKind::Write);
  }
  return 0;
}

int FileClose(File& file) {
  // Taken before the close, which clears the target path it is derived from.
  std::string path = DosPathOfFile(file);
  return NoteWrite(CloseFile(file), std::move(path));
}

namespace {

int CloseFile(File& file) {
  if (!file.IsOpen()) return ErrFileNotOpen;
  // Remembered now because the steps below clear the paths.
  const bool created = !FileAccess::NewHostPath(file).empty();
  // A new file is on the disk before it replaces the old one (a file
  // system that reports a full disk only now says so here).
  int result = created && fsync(Fd(file)) != 0 && errno != EINVAL ? -1 : 0;
  // The error of the sync is kept before close can overwrite it.
  int saved = errno;
  // The descriptor is closed even after a failed sync, but the first error is the one reported. An
  // interrupted close does not count as a failure.
  if (close(Fd(file)) != 0 && result == 0 && errno != EINTR) {
    result = -1;
    saved = errno;
  }
  FileAccess::Fd(file) = -1;
  if (result != 0) {
    // The incomplete new file goes and the old target stays as it was.
    DropNewFile(file);
    return host::DosErrorOf(saved, IoKind::Write);
  }
  return created ? ReplaceTarget(file) : 0;
}

}  // namespace

std::string FailedWriteFile() { return failedWriteFile; }

void detail::ResetFiles() { failedWriteFile.clear(); }

int FileErase(std::string_view dosPath) { return NoteWrite(EraseFile(dosPath), FExpand(dosPath)); }

namespace {

int EraseFile(std::string_view dosPath) {
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (!resolved.exists) return ErrFileNotFound;
  if (resolved.isDirectory) return ErrAccessDenied;
  // Removes the entry itself: for a symbolic link the link goes and its target stays, unlike in
  // CreateWhole, which follows it.
  if (unlink(resolved.hostPath.c_str()) != 0) return host::DosErrorOf(errno, IoKind::Change);
  host::ForgetDirectory(resolved.hostDir);
  return 0;
}

}  // namespace

namespace {

// Resolves both ends of a rename; `to` may name an existing entry.
int ResolveRename(std::string_view from, std::string_view to, paths::ResolvedPath& source,
                  paths::ResolvedPath& target) {
  // The source is checked first, so if both paths are bad the caller hears about the source.
  if (const int error = paths::Resolve(from, source); error != 0) return error;
  if (!source.exists || source.isRoot) return ErrFileNotFound;
  if (const int error = paths::Resolve(to, target); error != 0) return error;
  if (target.isRoot) return ErrAccessDenied;
  // Drives are compared by letter, even if both show the same host file system.
  if (target.drive != source.drive) return ErrNotSameDevice;
  if (!target.exists && !IsCreatableName(target.leafGiven)) return ErrPathNotFound;
  return 0;
}

int HostRename(const paths::ResolvedPath& source, const paths::ResolvedPath& target,
               const std::string& targetHost) {
  if (rename(source.hostPath.c_str(), targetHost.c_str()) != 0) {
    return host::DosErrorOf(errno, IoKind::Change);
  }
  // Both listings are out of date after a move between directories; for a rename within one the
  // second call merely repeats the first.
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
  // The host's rename would silently replace the other file, so an existing target is refused
  // beforehand.
  if (target.exists && !sameEntry) return ErrAccessDenied;
  // Built from the name as given, not from hostPath, which has the existing spelling: renaming
  // "doom.wad" to "DOOM.WAD" would otherwise change nothing.
  return HostRename(source, target, host::JoinHostPath(target.hostDir, target.leafGiven));
}

int GetFileAttributes(std::string_view dosPath, std::uint8_t& attr) {
  attr = 0;
  paths::ResolvedPath resolved;
  if (const int error = paths::Resolve(dosPath, resolved); error != 0) return error;
  if (!resolved.exists) return ErrFileNotFound;
  // A root has no name of its own to derive attributes from, so it is answered directly.
  if (resolved.isRoot) {
    attr = AttrDirectory;
    return 0;
  }
  struct stat st {};
  // Follows links, so a link reports the state of its target.
  if (stat(resolved.hostPath.c_str(), &st) != 0) return host::DosErrorOf(errno, IoKind::Open);
  const auto slash = resolved.hostPath.rfind('/');
  attr = host::AttributesOf(resolved.hostPath.c_str(), resolved.hostPath.substr(slash + 1), st);
  return 0;
}

}  // namespace dos
