/*
 * Decodes WAD headers and directory entries straight from the caller's bytes; names come back as
 * views into those bytes, which must outlive them.
 */
#include "doom/wad_directory.h"

#include <cstring>

#include "doom/ascii_case.h"

namespace {

std::uint32_t Word32(const std::uint8_t* p) {
  // Widened before shifting: a top byte of 0x80 or more, shifted by 24, would not fit a signed
  // int.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

WadHeader ReadWadHeader(std::span<const std::uint8_t, WadHeaderSize> bytes) {
  // Other magic bytes leave Kind at Other, yet both numbers are still read.
  WadHeader header;
  if (std::memcmp(bytes.data(), "IWAD", 4) == 0) header.Kind = WadKind::Iwad;
  if (std::memcmp(bytes.data(), "PWAD", 4) == 0) header.Kind = WadKind::Pwad;
  header.LumpCount = Word32(bytes.data() + 4);
  header.DirectoryOffset = Word32(bytes.data() + 8);
  return header;
}

std::uint64_t EntriesWithin(const WadHeader& header, std::uint64_t fileSize) {
  // Must precede the subtraction, which is unsigned and would wrap to a huge room.
  if (header.DirectoryOffset > fileSize) return 0;
  const std::uint64_t room = (fileSize - header.DirectoryOffset) / WadEntrySize;
  return header.LumpCount < room ? header.LumpCount : room;
}

WadEntry ReadWadEntry(std::span<const std::uint8_t, WadEntrySize> entry) {
  return {Word32(entry.data()), Word32(entry.data() + 4), LumpName(entry)};
}

std::string_view LumpName(std::span<const std::uint8_t, WadEntrySize> entry) {
  const auto* name = reinterpret_cast<const char*>(entry.data() + LumpNameOffset);
  // An eight-character name has no zero, so the size bound ends the loop.
  std::size_t length = 0;
  while (length < LumpNameSize && name[length] != '\0') ++length;
  return {name, length};
}

bool LumpNameIs(std::span<const std::uint8_t, WadEntrySize> entry, std::string_view name) {
  return SameLetters(LumpName(entry), name);
}
