#pragma once
// The one reader of WAD files: the header and the directory entries, read
// from their bytes. Numbers are 32-bit little-endian and nothing in them is
// trusted, so any bytes are safe to read.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::size_t WadHeaderSize = 12;
inline constexpr std::size_t WadEntrySize = 16;
// Where an entry's name lies in it, and its length: 8 bytes, padded with zeros.
inline constexpr std::size_t LumpNameOffset = 8;
inline constexpr std::size_t LumpNameSize = 8;

enum class WadKind : std::uint8_t { Other, Iwad, Pwad };

struct WadHeader {
  WadKind Kind = WadKind::Other;
  std::uint32_t LumpCount = 0;
  std::uint32_t DirectoryOffset = 0;
};

WadHeader ReadWadHeader(std::span<const std::uint8_t, WadHeaderSize> bytes);

// How many directory entries lie within a file of `fileSize` bytes: the
// count cut to the bytes that are there, none when the directory begins past
// the end.
std::uint64_t EntriesWithin(const WadHeader& header, std::uint64_t fileSize);

// A directory entry: where its lump's bytes are in the file, and its name.
struct WadEntry {
  std::uint32_t Position = 0;
  std::uint32_t Size = 0;
  std::string_view Name;
};
WadEntry ReadWadEntry(std::span<const std::uint8_t, WadEntrySize> entry);

// An entry's name: its 8 bytes up to the first zero.
std::string_view LumpName(std::span<const std::uint8_t, WadEntrySize> entry);

// The entry's name is `name`, letters compared without regard to case.
bool LumpNameIs(std::span<const std::uint8_t, WadEntrySize> entry, std::string_view name);
