#pragma once
// DOS file services over the host file system. Paths are DOS paths (drive,
// backslashes, 8.3 names, case-insensitive), texts are CP437 bytes. Every
// operation returns 0 or a DOS / run-time error number; callers either test
// it or pass it to CheckIo (fatal).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dos {

enum DosError : int {
  ErrNone = 0,
  ErrFileNotFound = 2,
  ErrPathNotFound = 3,
  ErrTooManyOpenFiles = 4,
  ErrAccessDenied = 5,
  ErrInvalidHandle = 6,
  ErrInvalidDrive = 15,
  ErrNotSameDevice = 17,
  ErrNoMoreFiles = 18,
  ErrDiskRead = 100,
  ErrDiskWrite = 101,
  ErrFileNotAssigned = 102,
  ErrFileNotOpen = 103,
};

// Directory entry attributes.
inline constexpr std::uint8_t AttrReadOnly = 0x01;
inline constexpr std::uint8_t AttrHidden = 0x02;
inline constexpr std::uint8_t AttrSystem = 0x04;
inline constexpr std::uint8_t AttrVolumeId = 0x08;
inline constexpr std::uint8_t AttrDirectory = 0x10;
inline constexpr std::uint8_t AttrArchive = 0x20;
inline constexpr std::uint8_t AttrAnyFile = 0x3F;
// A search mask that admits every file, hidden and system ones too, and no directory.
inline constexpr std::uint8_t AttrAnyNonDirectory =
    AttrReadOnly | AttrHidden | AttrSystem | AttrArchive;

// An open file. Files are byte streams; "files of records" read and write
// whole records through FileRead/FileWrite with the record's size.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();  // closes silently if still open; a created file not closed is dropped
  [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }

 private:
  friend struct FileAccess;
  int fd_ = -1;
  // A created file is written as a new host file beside its target and
  // takes the target's place when it is closed.
  std::string newHostPath_;
  std::string targetHostPath_;
  std::string listedHostDir_;
};

[[nodiscard]] int FileOpenRead(File& file, std::string_view dosPath);
[[nodiscard]] int FileOpenReadWrite(File& file, std::string_view dosPath);
// Creates a file, or replaces an existing one, whole: until FileClose the
// old file stays as it was, so a failed write (a full disk) or an end of the
// program before the close never leaves a half-written file. Replacing keeps
// the old file's permission bits; a symbolic link stays a link and its
// target is replaced. A read-only file is not replaced (5).
[[nodiscard]] int FileCreate(File& file, std::string_view dosPath);
// Reads exactly `count` bytes; fewer (end of file) is error 100.
[[nodiscard]] int FileRead(File& file, void* buffer, std::size_t count);
// Reads up to `count` bytes; `got` tells how many (0 at end of file).
[[nodiscard]] int FileReadSome(File& file, void* buffer, std::size_t count, std::size_t& got);
[[nodiscard]] int FileWrite(File& file, const void* buffer, std::size_t count);  // short write: 101
[[nodiscard]] int FileWriteText(File& file, std::string_view text);
[[nodiscard]] int FileWriteLine(File& file, std::string_view text);  // text + CR LF
[[nodiscard]] int FileSeek(File& file, std::uint32_t position);
[[nodiscard]] int FileSize(File& file, std::uint32_t& size);
[[nodiscard]] int FilePosition(File& file, std::uint32_t& position);
[[nodiscard]] int FileEof(File& file, bool& atEnd);
[[nodiscard]] int FileTruncate(File& file);  // cuts the file at the current position
// A file not open: 103. A created file takes its target's place here; when
// that fails the target stays as it was.
[[nodiscard]] int FileClose(File& file);

[[nodiscard]] int FileErase(std::string_view dosPath);
// The full DOS path of the file whose creation, writing, closing or removal
// failed last (empty when the last of these succeeded), for error reports.
std::string FailedWriteFile();
[[nodiscard]] int FileRename(std::string_view fromDosPath, std::string_view toDosPath);
[[nodiscard]] int GetFileAttributes(std::string_view dosPath, std::uint8_t& attr);

namespace host {
class OpenDirectory;
}

// Directory search (find first / find next). Entries carry their DOS name.
struct FindData {
  std::string name;  // 8.3 DOS name (or alias), upper case
  // The attributes and size of the entry found. What the directory read does
  // not tell is looked up on the first call, so a search after names alone
  // does not look at every entry.
  [[nodiscard]] std::uint8_t Attr() const;
  [[nodiscard]] std::uint32_t Size() const;

  // internal search state
  std::shared_ptr<const host::OpenDirectory> dir;  // released when the search ends
  std::string pattern;
  std::uint8_t mask = 0;
  std::uint8_t required = 0;
  bool listsDots = false;  // "." and ".." come first (every directory but a root)
  std::size_t next = 0;
  mutable std::uint8_t knownAttr = 0;
  mutable std::uint32_t knownSize = 0;
  mutable bool looked = true;  // knownAttr and knownSize are whole
};
// Entries whose special attributes (hidden, system, directory) are all in
// `attrMask`, and that have every attribute of `required` (as the long-name
// search's required attributes: AttrDirectory finds directories only).
[[nodiscard]] int FindFirst(std::string_view dosPattern, std::uint8_t attrMask, FindData& found,
                            std::uint8_t required = 0);
[[nodiscard]] int FindNext(FindData& found);  // 18 when there are no more entries

// Current directory of the default drive, "C:\HOME\ME"; a root ends in "\".
std::string GetCurrentDir();
// Moves the host working directory too, when the path is on the current drive;
// on another drive it only sets that drive's current directory, as DOS does.
[[nodiscard]] int ChangeDir(std::string_view dosPath);
// The current drive letter, and a change of it (a bare "D:"): 15 when unknown.
char CurrentDrive();
[[nodiscard]] int ChangeDrive(char letter);

// Expands to a full upper-cased DOS path, resolving "." and "..".
std::string FExpand(std::string_view dosPath);
// Splits into directory (ending in "\" when not empty), name and extension (with the dot).
void FSplit(std::string_view dosPath, std::string& dir, std::string& name, std::string& ext);
// Looks for a file in the current directory, then in each directory of the
// ';'-separated list; returns the path found or empty.
std::string FSearch(std::string_view name, std::string_view dirList);
bool IsDirectory(std::string_view dosPath);

// Whether the drive table has the drive (the drive probe).
bool DriveExists(char letter);

}  // namespace dos
