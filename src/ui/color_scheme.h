#pragma once
// The colour scheme every screen draws with: nine text-attribute slots.

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::array<std::uint8_t, 9> DefaultColorSlots{0x10, 0x17, 0x20, 0x0F, 0x1F,
                                                               0x20, 0x2F, 0x0C, 0x00};

// Nine slot colours as Slot holds them, from index 1.
constexpr std::array<std::uint8_t, 10> NumberedSlots(const std::array<std::uint8_t, 9>& colors) {
  std::array<std::uint8_t, 10> slots{};
  for (std::size_t k = 1; k <= 9; ++k) slots[k] = colors[k - 1];
  return slots;
}

struct ColorSchemeRecord {
  std::int16_t SlotCount = 9;
  // Slot[1]..Slot[9]; index 0 is unused so slots keep their numbers.
  std::array<std::uint8_t, 10> Slot = NumberedSlots(DefaultColorSlots);
};

extern ColorSchemeRecord ColorScheme;

// All nine slots in use, slots 1..8 in their default colours; slot 9 keeps its own.
inline void ResetColorSlots() {
  ColorScheme.SlotCount = 9;
  for (std::size_t k = 1; k <= 8; ++k) ColorScheme.Slot[k] = DefaultColorSlots[k - 1];
}
