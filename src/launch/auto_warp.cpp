#include "launch/auto_warp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "common/launch_choices.h"
#include "doom/wad_directory.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"

namespace {

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The scan looks at its bytes 64 at a time, a chunk of up to 64 such blocks
// at once. Most blocks need no step by step: each of their "E"s is a step
// (no two lie within four bytes, none near the start where the step from
// the block before may pass over it) and none has an "M" two bytes on, which
// only could end the scan. The others are marked.
constexpr std::size_t ChunkBlocks = 64;

struct Chunk {
  std::uint64_t e[ChunkBlocks];           // bit j: bytes[j] of the block is an "E"
  std::uint64_t candidates[ChunkBlocks];  // "E"s with an "M" two bytes on
  std::uint64_t marked = 0;               // bit b: block b needs the steps one by one
  std::uint64_t full = 0;                 // bit b: nothing but "E", no candidate
};

// Block `b` with its masks of "E" and "M", and the "M"s of the block after.
// The chunk's marks are kept aside: stores of the masks might touch them.
inline void Classify(Chunk& chunk, std::uint64_t& marked, std::uint64_t& full, std::size_t b,
                     std::uint64_t e, std::uint64_t m, std::uint64_t mAfter) {
  const std::uint64_t candidates = e & (m >> 2 | mAfter << 62);
  const std::uint64_t close = e & (e << 1 | e << 2 | e << 3 | 7);
  chunk.e[b] = e;
  chunk.candidates[b] = candidates;
  marked |= std::uint64_t{(candidates | close) != 0} << b;
  full |= std::uint64_t{(e & ~candidates) == ~std::uint64_t{0}} << b;
}

// Classifies `blocks` blocks (1..64), with `masks(bytes, e, m)` making a
// block's masks; reads two bytes beyond them.
template <class Masks>
inline void ClassifyChunk(const std::uint8_t* bytes, std::size_t blocks, Chunk& chunk,
                          Masks masks) {
  std::uint64_t marked = 0, full = 0;
  std::uint64_t e = 0, m = 0;
  masks(bytes, e, m);
  for (std::size_t b = 1; b < blocks; ++b) {
    std::uint64_t eNext = 0, mNext = 0;
    masks(bytes + 64 * b, eNext, mNext);
    Classify(chunk, marked, full, b - 1, e, m, mNext);
    e = eNext;
    m = mNext;
  }
  const std::uint8_t* after = bytes + 64 * blocks;
  Classify(chunk, marked, full, blocks - 1, e, m,
           std::uint64_t{after[0] == 'M'} | std::uint64_t{after[1] == 'M'} << 1);
  chunk.marked = marked;
  chunk.full = full;
}

#if defined(__SSE2__)
inline std::uint64_t MaskSse2(const __m128i (&x)[4], __m128i wanted) {
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) {
    const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x[k], wanted)));
    mask |= static_cast<std::uint64_t>(bits) << (16 * k);
  }
  return mask;
}

struct MasksSse2 {
  void operator()(const std::uint8_t* bytes, std::uint64_t& e, std::uint64_t& m) const {
    __m128i x[4];
    for (int k = 0; k < 4; ++k) {
      x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    }
    e = MaskSse2(x, _mm_set1_epi8('E'));
    m = MaskSse2(x, _mm_set1_epi8('M'));
  }
};

void ClassifySse2(const std::uint8_t* bytes, std::size_t blocks, Chunk& chunk) {
  ClassifyChunk(bytes, blocks, chunk, MasksSse2{});
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QUARVEL_SCAN_AVX2 1
// The same, 32 bytes a comparison, where the processor has AVX2.
struct MasksAvx2 {
  __attribute__((target("avx2"))) static std::uint64_t Bits(__m256i low, __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
  }
  __attribute__((target("avx2"))) void operator()(const std::uint8_t* bytes, std::uint64_t& e,
                                                  std::uint64_t& m) const {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    const __m256i es = _mm256_set1_epi8('E'), ms = _mm256_set1_epi8('M');
    e = Bits(_mm256_cmpeq_epi8(low, es), _mm256_cmpeq_epi8(high, es));
    m = Bits(_mm256_cmpeq_epi8(low, ms), _mm256_cmpeq_epi8(high, ms));
  }
};

// Flattened: the block masks are made inline, in AVX2 code.
__attribute__((target("avx2"), flatten)) void ClassifyAvx2(const std::uint8_t* bytes,
                                                           std::size_t blocks, Chunk& chunk) {
  ClassifyChunk(bytes, blocks, chunk, MasksAvx2{});
}
#endif
#else
struct MasksBytewise {
  void operator()(const std::uint8_t* bytes, std::uint64_t& e, std::uint64_t& m) const {
    e = m = 0;
    for (int k = 0; k < 64; ++k) {
      e |= std::uint64_t{bytes[k] == 'E'} << k;
      m |= std::uint64_t{bytes[k] == 'M'} << k;
    }
  }
};

void ClassifyBytewise(const std::uint8_t* bytes, std::size_t blocks, Chunk& chunk) {
  ClassifyChunk(bytes, blocks, chunk, MasksBytewise{});
}
#endif

using ChunkClassifier = void (*)(const std::uint8_t*, std::size_t, Chunk&);

ChunkClassifier ChooseClassifier() {
#if defined(QUARVEL_SCAN_AVX2)
  if (__builtin_cpu_supports("avx2")) return ClassifyAvx2;
#endif
#if defined(__SSE2__)
  return ClassifySse2;
#else
  return ClassifyBytewise;
#endif
}

// The scan's steps through one block, from the step at bytes[from] (0..63)
// on, given its "E"s and those of them that end the scan (a digit and an
// "M" follow). Returns where the next step starts (64 or a little beyond;
// after the stopping "E" when one stops); `last` is the last "E" taken (-1:
// none) and `stop` whether that one ends the scan.
int StepsThroughBlock(std::uint64_t es, std::uint64_t stops, int from, int& last, bool& stop) {
  constexpr std::uint64_t EveryFourth = 0x1111111111111111ull;
  last = -1;
  stop = false;
  int j = from;
  while (j < 64) {
    const std::uint64_t rest = es >> j;
    if (rest == 0) return 64;
    j += std::countr_zero(rest);
    // From this "E" the scan goes four bytes at a time while it meets an "E"
    // there: take that whole run at once.
    const std::uint64_t stride = (EveryFourth << (j & 3)) & (~std::uint64_t{0} << j);
    const std::uint64_t gaps = stride & ~es;
    const std::uint64_t run = gaps != 0 ? stride & ((gaps & -gaps) - 1) : stride;
    if (const std::uint64_t stopping = stops & run; stopping != 0) {
      last = std::countr_zero(stopping);
      stop = true;
      return last + 4;
    }
    last = 63 - std::countl_zero(run);
    j = gaps != 0 ? std::countr_zero(gaps) : last + 4;
  }
  return j;
}

struct Walk {
  std::int64_t next = 0;   // where the next step starts
  std::int64_t last = -1;  // the last "E" taken (-1: none)
  bool stop = false;       // that "E" ends the scan
};

// The last "E" of a block by its mask (0 when none): where the next block's
// first step starts follows from it alone, max(0, top - 60), whatever step
// the block started with (only "E"s before that step are passed over, and
// after those the next block starts at its 0 anyway).
int TopOf(std::uint64_t es) { return 63 - std::countl_zero(es | 1); }

// The scan's steps through the chunk's `blocks` blocks from bytes[0].
Walk WalkChunk(const std::uint8_t* bytes, std::size_t blocks, const Chunk& chunk) {
  Walk walk;
  std::uint64_t marked = chunk.marked;
  int from = 0;  // where the next step starts in the block: 0..3
  std::size_t b = 0;
  for (;;) {
    const std::size_t next =
        marked != 0 ? static_cast<std::size_t>(std::countr_zero(marked)) : blocks;
    if (next > b) {
      // Unmarked blocks: the last "E" among them is the last step.
      for (std::size_t k = next; k > b; --k) {
        if (chunk.e[k - 1] != 0) {
          walk.last = static_cast<std::int64_t>(64 * (k - 1)) + TopOf(chunk.e[k - 1]);
          break;
        }
      }
      from = std::max(0, TopOf(chunk.e[next - 1]) - 60);
    }
    if (next == blocks) break;
    const auto at = static_cast<std::int64_t>(64 * next);
    if (const int run = std::countr_one(chunk.full >> next); run > 0) {
      // Sixteen steps a block, and on in the same phase.
      b = next + static_cast<std::size_t>(run);
      walk.last = at + 64 * (run - 1) + 60 + from;
      marked = b < 64 ? marked & (~std::uint64_t{0} << b) : 0;
      continue;
    }
    marked &= marked - 1;
    b = next + 1;
    std::uint64_t stops = 0;
    for (std::uint64_t c = chunk.candidates[next]; c != 0; c &= c - 1) {
      const int j = std::countr_zero(c);
      if (IsDigit(bytes[at + j + 1])) stops |= std::uint64_t{1} << j;
    }
    int last = -1;
    const int after = StepsThroughBlock(chunk.e[next], stops, from, last, walk.stop);
    if (last >= 0) walk.last = at + last;
    if (walk.stop) {
      walk.next = at + after;
      return walk;
    }
    from = after - 64;
  }
  walk.next = static_cast<std::int64_t>(64 * blocks) + from;
  return walk;
}

class WindowedReader {
 public:
  explicit WindowedReader(WadBytes& wad) : wad_(wad), size_(wad.Size()) {
    if (const std::uint8_t* all = wad.InMemory(); all != nullptr && size_ > 0) {
      bytes_ = all;
      length_ = size_;
    }
  }

  [[nodiscard]] std::int64_t Size() const { return size_; }

  // One byte at `position`; past the end (or before the start) is error 100.
  int Byte(std::int64_t position, std::uint8_t& out) {
    if (int rc = Load(position); rc != dos::ErrNone) return rc;
    out = bytes_[position - start_];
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
      const auto* begin = bytes_ + (position - start_);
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
      const std::uint8_t* bytes = bytes_;
      const std::int64_t fits = std::min(limit, start_ + length_ - 3) - start_;
      std::int64_t i = position - start_;
      std::int64_t last = -1;  // the last "E" taken here
      bool noneLeft = false;   // no "E" where its bytes would fit
      bool stop = false;
      // Blocks whose steps have all their bytes loaded.
      while (!stop && i + 64 <= fits) {
        const std::size_t blocks = std::min(static_cast<std::size_t>(fits - i) / 64, ChunkBlocks);
        Chunk chunk;
        classify_(bytes + i, blocks, chunk);
        const Walk walk = WalkChunk(bytes + i, blocks, chunk);
        if (walk.last >= 0) last = i + walk.last;
        stop = walk.stop;
        i += walk.next;
      }
      while (!stop && i < fits) {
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
        stop = bytes[last + 2] == 'M' && IsDigit(bytes[last + 1]);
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
  static constexpr std::size_t WindowSize = 128 << 10;
  static constexpr std::size_t PageSize = 4096;

  int Load(std::int64_t position) {
    if (position < 0 || position >= size_) return dos::ErrDiskRead;
    if (position >= start_ && position < start_ + length_) return dos::ErrNone;
    // A small file needs no more room than it has bytes.
    if (!window_) {
      capacity_ = static_cast<std::size_t>(std::min<std::int64_t>(WindowSize, size_));
      window_.reset(new (std::align_val_t{PageSize}) std::uint8_t[capacity_]);
      bytes_ = window_.get();
    }
    std::size_t got = 0;
    const int rc = wad_.ReadAt(static_cast<std::uint32_t>(position), window_.get(), capacity_, got);
    if (rc != dos::ErrNone) return rc;
    if (got == 0) return dos::ErrDiskRead;
    start_ = position;
    length_ = static_cast<std::int64_t>(got);
    return dos::ErrNone;
  }

  WadBytes& wad_;
  const ChunkClassifier classify_ = ChooseClassifier();  // what this processor has
  std::int64_t size_;
  // Page-aligned: the host copies into it several times faster so.
  struct AlignedDelete {
    void operator()(std::uint8_t* bytes) const {
      ::operator delete[](bytes, std::align_val_t{PageSize});
    }
  };
  std::unique_ptr<std::uint8_t[], AlignedDelete> window_;
  std::size_t capacity_ = 0;
  const std::uint8_t* bytes_ = nullptr;  // the window's, or all of them
  std::int64_t start_ = 0;
  std::int64_t length_ = 0;
};

class FileWadBytes : public WadBytes {
 public:
  FileWadBytes(dos::File& file, std::uint32_t size) : file_(file), size_(size) {}
  std::uint32_t Size() const override { return size_; }
  const std::uint8_t* InMemory() const override { return mapped.Data(); }
  int ReadAt(std::uint32_t position, std::uint8_t* out, std::size_t count,
             std::size_t& got) override {
    got = 0;
    // The scan reads on where it stopped: no seek for that.
    if (position != next_) {
      if (int rc = dos::FileSeek(file_, position); rc != dos::ErrNone) return rc;
    }
    const int rc = dos::FileReadSome(file_, out, count, got);
    next_ = rc == dos::ErrNone ? position + static_cast<std::uint32_t>(got) : NoPosition;
    return rc;
  }

  dos::FileBytes mapped;  // all of the file, where the host maps it

 private:
  static constexpr std::uint64_t NoPosition = ~std::uint64_t{0};
  dos::File& file_;
  std::uint32_t size_;
  std::uint64_t next_ = 0;  // the file's position after the last read
};

}  // namespace

int LocateWarpLevel(WadBytes& wad, WarpLevel& level) {
  WindowedReader reader(wad);
  const std::int64_t size = reader.Size();

  // The header, whatever its kind; the directory offset is taken as a signed
  // value.
  std::array<std::uint8_t, WadHeaderSize> headerBytes{};
  for (std::size_t k = 0; k < headerBytes.size(); ++k) {
    if (int rc = reader.Byte(static_cast<std::int64_t>(k), headerBytes[k]); rc != dos::ErrNone) {
      return rc;
    }
  }
  const std::uint32_t raw = ReadWadHeader(headerBytes).DirectoryOffset;
  const auto dirOffset = static_cast<std::int32_t>(raw);

  // The first name's second and fourth characters: ExMy. The seek position
  // is a 32-bit value, as DOS takes it.
  const std::uint32_t nameAt = raw + static_cast<std::uint32_t>(LumpNameOffset) + 1u;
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

int FindWarpLevel(std::string_view path) {
  std::string name(path);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A file that can not be read as a WAD gives what a WAD without a level
  // gives.
  WarpLevel level;
  dos::File file;
  int error = dos::FileOpenRead(file, name);
  if (error == dos::ErrNone) {
    std::uint32_t size = 0;
    error = dos::FileSize(file, size);
    if (error == dos::ErrNone) {
      FileWadBytes bytes(file, size);
      // A big file is scanned where the host keeps it, not copied piece by piece.
      static_cast<void>(dos::FileMapRead(file, size, bytes.mapped));
      error = LocateWarpLevel(bytes, level);
    }
    dos::CheckIo(dos::FileClose(file), "auto-warp close");
  }
  LaunchChoices.Episode = level.Episode;
  LaunchChoices.MapChoice = level.MapChoice;
  return error;
}
