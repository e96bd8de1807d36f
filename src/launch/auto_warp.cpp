#include "launch/auto_warp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

// Reads the WAD through a window of the file; the bytes examined and the
// order in which they are examined are those of a byte-by-byte reading.
class WindowedReader {
 public:
  explicit WindowedReader(WadBytes& wad) : wad_(wad), size_(wad.Size()) {}

  [[nodiscard]] std::int64_t Size() const { return size_; }

  // One byte at `position`; past the end (or before the start) is error 100.
  int Byte(std::int64_t position, std::uint8_t& out) {
    if (int rc = Load(position); rc != dos::ErrNone) return rc;
    out = window_[static_cast<std::size_t>(position - start_)];
    return dos::ErrNone;
  }

  // Three bytes from `position` on.
  int Bytes3(std::int64_t position, std::uint8_t out[3]) {
    if (position >= start_ && position + 3 <= start_ + length_) {
      std::memcpy(out, window_.data() + (position - start_), 3);
      return dos::ErrNone;
    }
    for (int k = 0; k < 3; ++k) {
      if (int rc = Byte(position + k, out[k]); rc != dos::ErrNone) return rc;
    }
    return dos::ErrNone;
  }

  // The first "E" at a position in [from, limit), or limit when none is.
  int FindE(std::int64_t from, std::int64_t limit, std::int64_t& at) {
    std::int64_t position = from;
    while (position < limit) {
      if (!(position >= start_ && position < start_ + length_)) {
        if (int rc = Load(position); rc != dos::ErrNone) return rc;
      }
      const std::int64_t end = std::min<std::int64_t>(limit, start_ + length_);
      const auto* begin = window_.data() + (position - start_);
      const auto* hit = static_cast<const std::uint8_t*>(
          std::memchr(begin, 'E', static_cast<std::size_t>(end - position)));
      if (hit != nullptr) {
        at = position + (hit - begin);
        return dos::ErrNone;
      }
      position = end;
    }
    at = limit;
    return dos::ErrNone;
  }

 private:
  static constexpr std::size_t WindowSize = 1 << 20;

  int Load(std::int64_t position) {
    if (position < 0 || position >= size_) return dos::ErrDiskRead;
    if (position >= start_ && position < start_ + length_) return dos::ErrNone;
    // A small file needs no more room than it has bytes.
    window_.resize(static_cast<std::size_t>(std::min<std::int64_t>(WindowSize, size_)));
    std::size_t got = 0;
    const int rc =
        wad_.ReadAt(static_cast<std::uint32_t>(position), window_.data(), window_.size(), got);
    if (rc != dos::ErrNone) return rc;
    if (got == 0) return dos::ErrDiskRead;
    start_ = position;
    length_ = static_cast<std::int64_t>(got);
    return dos::ErrNone;
  }

  WadBytes& wad_;
  std::int64_t size_;
  std::vector<std::uint8_t> window_;
  std::int64_t start_ = 0;
  std::int64_t length_ = 0;
};

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

class FileWadBytes : public WadBytes {
 public:
  FileWadBytes(dos::File& file, std::uint32_t size) : file_(file), size_(size) {}
  std::uint32_t Size() const override { return size_; }
  int ReadAt(std::uint32_t position, std::uint8_t* out, std::size_t count,
             std::size_t& got) override {
    got = 0;
    if (int rc = dos::FileSeek(file_, position); rc != dos::ErrNone) return rc;
    return dos::FileReadSome(file_, out, count, got);
  }

 private:
  dos::File& file_;
  std::uint32_t size_;
};

}  // namespace

int LocateWarpLevel(WadBytes& wad, WarpLevel& level) {
  WindowedReader reader(wad);
  const std::int64_t size = reader.Size();

  // The directory offset, bytes 8..11, a signed little-endian 32-bit value.
  std::uint32_t raw = 0;
  for (int k = 0; k < 4; ++k) {
    std::uint8_t b = 0;
    if (int rc = reader.Byte(8 + k, b); rc != dos::ErrNone) return rc;
    raw |= static_cast<std::uint32_t>(b) << (8 * k);
  }
  const auto dirOffset = static_cast<std::int32_t>(raw);

  // The first name's second and fourth characters: ExMy. The seek position
  // is a 32-bit value, as DOS takes it.
  const std::uint32_t nameAt = raw + 9u;
  std::uint8_t episodeChar = 0, ignored = 0, mapChar = 0;
  if (int rc = reader.Byte(nameAt, episodeChar); rc != dos::ErrNone) return rc;
  if (int rc = reader.Byte(std::int64_t{nameAt} + 1, ignored); rc != dos::ErrNone) return rc;
  if (int rc = reader.Byte(std::int64_t{nameAt} + 2, mapChar); rc != dos::ErrNone) return rc;
  int episode = episodeChar - '0';
  int map = mapChar - '0';

  if (!(episode >= 1 && episode <= 3 && map >= 1 && map <= 9)) {
    // Fallback: windows of three bytes after each "E", never reading a single
    // byte within five bytes of the end.
    std::int64_t position = dirOffset;
    std::uint8_t window[3] = {0, 0, 0};
    const std::int64_t limit = size - 5;
    while (!(position >= limit || (IsDigit(window[0]) && window[1] == 'M'))) {
      std::int64_t at = 0;
      if (position < 0) return dos::ErrDiskRead;
      if (int rc = reader.FindE(position, limit, at); rc != dos::ErrNone) return rc;
      position = at < limit ? at + 1 : limit;
      if (int rc = reader.Bytes3(position, window); rc != dos::ErrNone) return rc;
      position += 3;
    }
    episode = window[0] - '0';
    map = window[2] - '0';
  }

  if (episode < 1 || episode > 3) episode = 1;
  if (map < 1 || map > 9) map = 1;
  level.Episode = static_cast<std::int16_t>(episode);
  level.MapChoice = static_cast<std::int16_t>(map);
  return dos::ErrNone;
}

void FindWarpLevel(std::string_view path) {
  std::string name(path);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  dos::File file;
  dos::CheckIo(dos::FileOpenRead(file, name), "auto-warp open");
  std::uint32_t size = 0;
  dos::CheckIo(dos::FileSize(file, size), "auto-warp size");
  FileWadBytes bytes(file, size);
  WarpLevel level;
  dos::CheckIo(LocateWarpLevel(bytes, level), "auto-warp read");
  dos::CheckIo(dos::FileClose(file), "auto-warp close");
  LaunchChoices.Episode = level.Episode;
  LaunchChoices.MapChoice = level.MapChoice;
}
