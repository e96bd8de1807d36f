/*
 * Reads and writes 16-bit words low byte first, so 0x1234 is stored as 0x34, 0x12; the caller must
 * ensure that at + 1 lies inside the span.
 */
#pragma once
// The 16-bit little-endian words of the program's file records.

#include <cstddef>
#include <cstdint>
#include <span>

inline std::uint16_t LittleEndianWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline void PutLittleEndianWord(std::span<std::uint8_t> bytes, std::size_t at,
                                std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
