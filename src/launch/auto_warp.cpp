#include "launch/auto_warp.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Four steps of the scan over a run of "E"s at once: true when the 16 bytes
// hold an "E" every four bytes and none of the windows after them an "M" in
// its middle, so that none of those steps ends the scan.
bool FourPlainSteps(const std::uint8_t* bytes) {
  return (bytes[0] == 'E') & (bytes[4] == 'E') & (bytes[8] == 'E') & (bytes[12] == 'E') &
         (bytes[2] != 'M') & (bytes[6] != 'M') & (bytes[10] != 'M') & (bytes[14] != 'M');
}

// Sixteen such steps over 64 bytes, eight bytes at a time: in each word the
// bytes 0 and 4 must be "E" and the bytes 2 and 6 anything but "M".
bool SixteenPlainSteps(const std::uint8_t* bytes) {
  if constexpr (std::endian::native != std::endian::little) {
    for (int k = 0; k < 64; k += 16) {
      if (!FourPlainSteps(bytes + k)) return false;
    }
    return true;
  }
  constexpr std::uint64_t EMask = 0x000000FF000000FFull, Es = 0x0000004500000045ull;
  constexpr std::uint64_t MMask = 0x00FF000000FF0000ull, Ms = 0x004D0000004D0000ull;
  constexpr std::uint64_t Low7 = 0x007F0000007F0000ull, High = 0x0080000000800000ull;
  std::uint64_t wrong = 0;
  for (int k = 0; k < 64; k += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + k, sizeof word);
    wrong |= (word & EMask) ^ Es;
    // A byte that differs from "M" leaves a non-zero lane: its top bit is set,
    // or its low seven bits plus 7Fh set it.
    const std::uint64_t lanes = (word ^ Ms) & MMask;
    wrong |= ((((lanes & Low7) + Low7) | lanes) & High) ^ High;
  }
  return wrong == 0;
}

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

  // The fallback scan from `position`: after each "E" before `limit` the
  // three bytes that follow it fill `window` and the scan goes on after
  // them, until the window holds a digit and "M" or `limit` is reached. When
  // no "E" is left the window takes the three bytes at `limit`.
  int ScanForLevel(std::int64_t position, std::int64_t limit, std::uint8_t window[3]) {
    while (!(position >= limit || (IsDigit(window[0]) && window[1] == 'M'))) {
      if (int rc = Load(position); rc != dos::ErrNone) return rc;
      // Straight through the loaded bytes, wherever an "E" and its three
      // bytes lie within them.
      const std::uint8_t* bytes = window_.data();
      const std::int64_t fits = std::min(limit, start_ + length_ - 3) - start_;
      std::int64_t i = position - start_;
      std::int64_t last = -1;  // the last "E" taken here
      bool noneLeft = false;   // no "E" where its bytes would fit
      while (i < fits) {
        if (i + 60 < fits && SixteenPlainSteps(bytes + i)) {
          last = i + 60;
          i += 64;
          continue;
        }
        if (i + 12 < fits && FourPlainSteps(bytes + i)) {
          last = i + 12;
          i += 16;
          continue;
        }
        if (bytes[i] != 'E') {
          const auto* hit = static_cast<const std::uint8_t*>(
              std::memchr(bytes + i, 'E', static_cast<std::size_t>(fits - i)));
          if (hit == nullptr) {
            i = fits;
            noneLeft = true;
            break;
          }
          i = hit - bytes;
        }
        last = i;
        i += 4;
        if (bytes[last + 2] == 'M' && IsDigit(bytes[last + 1])) break;
      }
      if (last >= 0) std::memcpy(window, bytes + last + 1, 3);
      if (IsDigit(window[0]) && window[1] == 'M') return dos::ErrNone;
      position = start_ + i;
      if (position >= limit && !noneLeft) break;
      // The next "E" lies beyond the loaded bytes, or its three bytes do: one
      // step that loads what it needs.
      std::int64_t at = 0;
      if (int rc = FindE(position, limit, at); rc != dos::ErrNone) return rc;
      position = at < limit ? at + 1 : limit;
      for (int k = 0; k < 3; ++k) {
        if (int rc = Byte(position + k, window[k]); rc != dos::ErrNone) return rc;
      }
      position += 3;
    }
    return dos::ErrNone;
  }

 private:
  // Small enough to stay in the processor's cache while it is scanned.
  static constexpr std::size_t WindowSize = 64 << 10;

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
    std::uint8_t window[3] = {0, 0, 0};
    if (int rc = reader.ScanForLevel(dirOffset, size - 5, window); rc != dos::ErrNone) return rc;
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
