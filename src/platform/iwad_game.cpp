/*
 * Tells which game an IWAD holds from the lump names in its directory, without reading the lumps.
 * IwadGameOf checks the header, cuts the directory to what the file can hold, then reads it in
 * batches and notes which of three level names occur. Offset and count come from the file, so they
 * are widened to 64 bits and checked against its size before use.
 */
#include "platform/iwad_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace dos::host {

namespace {

constexpr std::size_t HeaderSize = 12;
constexpr std::size_t EntrySize = 16;
// One batch is 1024 * 16 bytes, a 16 KiB buffer on the stack.
constexpr std::size_t EntriesPerRead = 1024;

// Puts the little-endian bytes together one by one, so neither the host's byte order nor alignment
// matters.
std::uint32_t Word32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A lump name of 8 bytes, padded with zeros; compared without regard to case.
bool NameIs(const unsigned char* name, const char* wanted) {
  std::size_t i = 0;
  for (; i < 8 && wanted[i] != '\0'; ++i) {
    unsigned char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c != static_cast<unsigned char>(wanted[i])) return false;
  }
  // A shorter name must end where `wanted` does: "E1M10" is not "E1M1".
  return i == 8 || name[i] == 0;
}

bool ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
  auto* at = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    const ssize_t n = pread(fd, at, count, offset);
    // pread() may return fewer bytes than asked for, hence the loop; the end of the file before
    // `count` bytes is a failure.
    if (n <= 0) return false;
    at += n;
    offset += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// Owns the descriptor, so every return of IwadGameOf closes it; copying is deleted because two
// owners would close it twice.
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

IwadGame IwadGameOf(const std::string& hostPath) {
  const Descriptor file(hostPath);
  struct stat st {};
  if (file.Get() < 0 || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return IwadGame::None;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  std::array<unsigned char, HeaderSize> header{};
  if (size < HeaderSize || !ReadAt(file.Get(), header.data(), HeaderSize, 0) ||
      std::memcmp(header.data(), "IWAD", 4) != 0) {
    return IwadGame::None;
  }
  const std::uint64_t offset = Word32(header.data() + 8);
  // Without this check the subtraction below would wrap around.
  if (offset > size) return IwadGame::None;
  // A count beyond the bytes the file holds is cut to what is there.
  std::uint64_t count = Word32(header.data() + 4);
  // With size 1000 and offset 900, a claimed count of 50 becomes 100 / 16 = 6.
  if (count > (size - offset) / EntrySize) count = (size - offset) / EntrySize;

  bool e1m1 = false;
  bool e2m1 = false;
  bool map01 = false;
  std::array<unsigned char, EntrySize * EntriesPerRead> entries{};
  for (std::uint64_t done = 0; done < count;) {
    const std::uint64_t batch = count - done < EntriesPerRead ? count - done : EntriesPerRead;
    if (!ReadAt(file.Get(), entries.data(), batch * EntrySize,
                static_cast<off_t>(offset + done * EntrySize))) {
      // The names seen before a failed read still decide the result.
      break;
    }
    for (std::uint64_t i = 0; i < batch; ++i) {
      // The name is the last 8 bytes of the 16-byte entry.
      const unsigned char* name = entries.data() + i * EntrySize + 8;
      e1m1 = e1m1 || NameIs(name, "E1M1");
      e2m1 = e2m1 || NameIs(name, "E2M1");
      map01 = map01 || NameIs(name, "MAP01");
    }
    done += batch;
  }
  if (e1m1) return e2m1 ? IwadGame::Doom : IwadGame::DoomShareware;
  return map01 ? IwadGame::Doom2 : IwadGame::None;
}

}  // namespace dos::host
