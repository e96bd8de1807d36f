#pragma once
// Auto-warp: which DOOM level a PWAD replaces, from the name of its first
// directory entry, or from the first ExMy-like name after the directory start.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct WarpLevel {
  std::int16_t Episode = 1;
  std::int16_t MapChoice = 1;
};

// The bytes of a WAD, read at any position.
class WadBytes {
 public:
  virtual ~WadBytes() = default;
  virtual std::uint32_t Size() const = 0;
  // Reads up to `count` bytes at `position`; `got` is 0 at or past the end.
  // Returns 0 or a DOS error number.
  virtual int ReadAt(std::uint32_t position, std::uint8_t* out, std::size_t count,
                     std::size_t& got) = 0;
  // All of them at once, where they lie in memory (null otherwise).
  [[nodiscard]] virtual const std::uint8_t* InMemory() const { return nullptr; }
};

// Returns 0, or the error number of a read that failed or passed the end
// (100).
int LocateWarpLevel(WadBytes& wad, WarpLevel& level);

// Reads the WAD at `path` (trailing blanks ignored) and sets Episode and
// MapChoice of LaunchChoices. Returns 0, or the error number when the file
// could not be opened or read as a WAD (not one, or cut short); the choices
// are then those of a WAD without a level.
[[nodiscard]] int FindWarpLevel(std::string_view path);
