#pragma once
// The colour scheme every screen draws with: nine text-attribute slots.

#include <array>
#include <cstdint>

struct ColorSchemeRecord {
  std::int16_t SlotCount = 9;
  // Slot[1]..Slot[9]; index 0 is unused so slots keep their numbers.
  std::array<std::uint8_t, 10> Slot{0, 0x10, 0x17, 0x20, 0x0F, 0x1F, 0x20, 0x2F, 0x0C, 0x00};
};

inline constexpr std::array<std::uint8_t, 9> DefaultColorSlots{0x10, 0x17, 0x20, 0x0F, 0x1F,
                                                               0x20, 0x2F, 0x0C, 0x00};

extern ColorSchemeRecord ColorScheme;
