// The auto-warp reader of a WAD's header and directory, on any bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "launch/auto_warp.h"

namespace {

// Serves the fuzz input through the reader's byte interface. It keeps only a pointer, so the input
// must outlive it.
class MemoryWad : public WadBytes {
 public:
  MemoryWad(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t Size() const override { return static_cast<std::uint32_t>(size_); }
  int ReadAt(std::uint32_t position, std::uint8_t* out, std::size_t count,
             std::size_t& got) override {
    // A read past the end still returns 0, and only got shows the shortfall: with 10 bytes, asking
    // for 12 at position 8 gives 2. Testing position first keeps the subtraction from wrapping.
    got = position < size_ ? std::min(count, size_ - position) : 0;
    if (got > 0) std::memcpy(out, data_ + position, got);
    return 0;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryWad wad(data, size);
  WarpLevel level;
  // The level is checked only on a result of 0.
  if (LocateWarpLevel(wad, level) == 0) {
    if (level.Episode < 1 || level.Episode > 3 || level.MapChoice < 1 || level.MapChoice > 9) {
      __builtin_trap();
    }
  }
  return 0;
}
