#pragma once
// DOS files over the host file system: open, read, write, create whole,
// erase, rename; the error numbers and attributes of every DOS service. Paths are DOS paths (drive,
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

// The bytes of an open file from its start, read-only, for one pass over a
// big file: the host maps them instead of copying them into a buffer.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();
  [[nodiscard]] const std::uint8_t* Data() const { return data_; }
  [[nodiscard]] std::size_t Size() const { return size_; }

 private:
  friend int FileMapRead(File& file, std::uint32_t size, FileBytes& bytes);
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};
// The first `size` bytes (at most the file's size); fails (an error number)
// where the host cannot map them, and the caller reads instead.
[[nodiscard]] int FileMapRead(File& file, std::uint32_t size, FileBytes& bytes);
// A file not open: 103. A created file takes its target's place here; when
// that fails the target stays as it was.
[[nodiscard]] int FileClose(File& file);

[[nodiscard]] int FileErase(std::string_view dosPath);
// The full DOS path of the file whose creation, writing, closing or removal
// failed last (empty when the last of these succeeded), for error reports.
std::string FailedWriteFile();
[[nodiscard]] int FileRename(std::string_view fromDosPath, std::string_view toDosPath);
[[nodiscard]] int GetFileAttributes(std::string_view dosPath, std::uint8_t& attr);

}  // namespace dos
