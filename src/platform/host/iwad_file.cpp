/*
 * Tells what an IWAD holds by checking its header, then reading its directory in batches and
 * showing each entry read to an IwadLevels, whose Lumps() is the result. A file that cannot be
 * opened, is not a regular file or has no IWAD header gives a default IwadLumps.
 */
#include "platform/host/iwad_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "doom/wad_directory.h"

namespace dos::host {

namespace {

constexpr std::size_t EntriesPerRead = 1024;

// pread may return fewer bytes than asked, so it is repeated until all have come. End of file
// before that counts as failure, like an error.
bool ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
  auto* at = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    const ssize_t n = pread(fd, at, count, offset);
    if (n <= 0) return false;
    at += n;
    offset += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// Closes the file on every return path; copying is barred so that no descriptor is closed twice.
class Descriptor {
 public:
  explicit Descriptor(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

IwadGame IwadGameOf(const std::string& hostPath) { return IwadLumpsOf(hostPath).game; }

IwadLumps IwadLumpsOf(const std::string& hostPath) {
  const Descriptor file(hostPath);
  struct stat st {};
  if (file.Get() < 0 || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const auto size = static_cast<std::uint64_t>(st.st_size);
  std::array<std::uint8_t, WadHeaderSize> bytes{};
  if (size < WadHeaderSize || !ReadAt(file.Get(), bytes.data(), bytes.size(), 0)) return {};
  const WadHeader header = ReadWadHeader(bytes);
  if (header.Kind != WadKind::Iwad) return {};
  // The whole directory of a large IWAD, 1024 entries at a time.
  const std::uint64_t count = EntriesWithin(header, size);
  IwadLevels levels;
  std::array<std::uint8_t, WadEntrySize * EntriesPerRead> entries{};
  for (std::uint64_t done = 0; done < count;) {
    // 2500 entries are read as 1024, 1024 and 452.
    const std::uint64_t batch = count - done < EntriesPerRead ? count - done : EntriesPerRead;
    if (!ReadAt(file.Get(), entries.data(), batch * WadEntrySize,
                static_cast<off_t>(header.DirectoryOffset + done * WadEntrySize))) {
      // After a failed read, the entries seen so far still decide the result.
      break;
    }
    for (std::uint64_t i = 0; i < batch; ++i) {
      levels.See(std::span(entries).subspan(i * WadEntrySize).first<WadEntrySize>());
    }
    done += batch;
  }
  return levels.Lumps();
}

}  // namespace dos::host
