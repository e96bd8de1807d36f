#include "launch/auto_warp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "common/launch_choices.h"
#include "support/harness.h"
#include "support/pwad_builder.h"
#include "warp_cases.h"

namespace {

using auto_warp_test::AutoWarp;
using auto_warp_test::WarpCase;
using auto_warp_test::WarpCases;

TEST_F(AutoWarp, HandMadeWads) {
  for (const WarpCase& c : WarpCases()) {
    SCOPED_TRACE(c.what);
    dir_.Write("LEVEL.WAD", test::MakePwad(c.lumps));
    LaunchChoices = {};
    ASSERT_EQ(Warp("LEVEL.WAD"), -1);
    EXPECT_EQ(LaunchChoices.Episode, c.episode);
    EXPECT_EQ(LaunchChoices.MapChoice, c.map);
  }
}

// A header whose directory starts at 12, a first name that is no level, then
// `tail`: the scan reads single bytes only while five bytes remain after them.
std::string WadWithTail(const std::string& tail) {
  std::string wad = "PWAD";
  wad += std::string("\x01\0\0\0\x0c\0\0\0", 8);
  wad += std::string(16, 'X');
  return wad + tail;
}

TEST_F(AutoWarp, ScanStopsFiveBytesBeforeTheEnd) {
  struct {
    const char* tail;
    int episode;
    int map;
  } cases[] = {
      {"E3M4X", 1, 1},   // the E lies within the last five bytes: never read
      {"E3M4XY", 3, 4},  // the E is read; its window always fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    dir_.Write("TAIL.WAD", WadWithTail(c.tail));
    ASSERT_EQ(Warp("TAIL.WAD"), -1);
    EXPECT_EQ(LaunchChoices.Episode, c.episode);
    EXPECT_EQ(LaunchChoices.MapChoice, c.map);
  }
}

// A file that can not be read as a WAD is no fatal error: its error number
// comes back, and the level is that of a WAD without one.
TEST_F(AutoWarp, AFileThatIsNoWadGivesItsErrorAndTheFirstLevel) {
  std::string behind = test::MakePwad({{"E2M2", ""}});
  behind[8] = '\x70';  // directory offset far behind the end
  dir_.Write("BEHIND.WAD", behind);
  dir_.Write("SHORT.WAD", "PWAD\x01");
  const struct {
    const char* name;
    int error;
  } cases[] = {{"BEHIND.WAD", 100}, {"SHORT.WAD", 100}, {"MISSING.WAD", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchChoices.Episode = 3;
    LaunchChoices.MapChoice = 7;
    int error = -1;
    ASSERT_EQ(test::Run([&] { error = FindWarpLevel(dir_.Dos() + "\\" + c.name); }), -1);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(LaunchChoices.Episode, 1);
    EXPECT_EQ(LaunchChoices.MapChoice, 1);
  }
}

TEST_F(AutoWarp, BrowserPathWithPaddingOpens) {
  dir_.Write("E1.WAD", test::MakePwad({{"E3M8", ""}}));
  ASSERT_EQ(Warp("E1.WAD      "), -1);
  EXPECT_EQ(LaunchChoices.Episode, 3);
  EXPECT_EQ(LaunchChoices.MapChoice, 8);
}

}  // namespace

namespace {

// A WAD in memory that hands out at most `chunk` bytes per read.
class MemoryWad : public WadBytes {
 public:
  MemoryWad(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  std::uint32_t Size() const override { return static_cast<std::uint32_t>(bytes_.size()); }
  int ReadAt(std::uint32_t position, std::uint8_t* out, std::size_t count,
             std::size_t& got) override {
    got = position < bytes_.size() ? std::min({count, chunk_, bytes_.size() - position}) : 0;
    std::memcpy(out, bytes_.data() + std::min<std::size_t>(position, bytes_.size()), got);
    return 0;
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
};

// The fallback scan read byte by byte, as the rule says it.
WarpLevel ByteByByte(const std::string& wad) {
  const auto at = [&](std::int64_t i) { return static_cast<std::uint8_t>(wad[std::size_t(i)]); };
  std::int64_t position = 12;
  std::uint8_t window[3] = {0, 0, 0};
  const std::int64_t limit = static_cast<std::int64_t>(wad.size()) - 5;
  while (!(position >= limit || (window[0] >= '0' && window[0] <= '9' && window[1] == 'M'))) {
    while (position < limit && at(position) != 'E') ++position;
    position = position < limit ? position + 1 : limit;
    for (int k = 0; k < 3; ++k) window[k] = at(position + k);
    position += 3;
  }
  WarpLevel level;
  const int episode = window[0] - '0';
  const int map = window[2] - '0';
  level.Episode = static_cast<std::int16_t>(episode >= 1 && episode <= 3 ? episode : 1);
  level.MapChoice = static_cast<std::int16_t>(map >= 1 && map <= 9 ? map : 1);
  return level;
}

// Runs of "E", stretches without one and level-like names across the edges
// of every read: the scan must give what a byte-by-byte reading gives.
TEST(AutoWarpScan, SameLevelAsAByteByByteReading) {
  std::mt19937 rng(14);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = 30 + rng() % (round < 250 ? 300 : 200000);
    // Runs of "E" or of bytes with no "E" at all, between the noise.
    std::string wad(size, round % 3 == 2 ? 'x' : 'E');
    const char alphabet[] = "EEEEEMM123x\xCD";  // CDh differs from "M" only in its top bit
    const int noise = static_cast<int>(rng() % 4);
    for (char& c : wad) {
      if (noise == 0 ? rng() % 97 == 0 : noise == 1 ? rng() % 5 == 0 : rng() % 2 == 0) {
        c = alphabet[rng() % (sizeof alphabet - 1)];
      }
    }
    wad.replace(0, 12, std::string("PWAD\x01\0\0\0\x0c\0\0\0", 12));
    wad.replace(12, 16, std::string(16, 'X'));  // the first name is no level
    const WarpLevel expected = ByteByByte(wad);
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{4096}, std::size_t{1} << 30}) {
      MemoryWad bytes(wad, chunk);
      WarpLevel level;
      ASSERT_EQ(LocateWarpLevel(bytes, level), 0);
      ASSERT_EQ(level.Episode, expected.Episode) << "round " << round << " chunk " << chunk;
      ASSERT_EQ(level.MapChoice, expected.MapChoice) << "round " << round << " chunk " << chunk;
    }
  }
}

}  // namespace
