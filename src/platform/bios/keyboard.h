#pragma once
// The keyboard as BIOS and DOS provide it, over the emulated BIOS data area.

#include <cstdint>
#include <string>

namespace dos {

// Offsets in the BIOS data area (segment 0040h).
inline constexpr std::uint16_t KeyboardHeadOffset = 0x1A;
inline constexpr std::uint16_t KeyboardTailOffset = 0x1C;
inline constexpr std::uint16_t KeyboardQueueStart = 0x1E;  // 30
inline constexpr std::uint16_t KeyboardQueueEnd = 0x3E;    // one past the last slot (60)
// 16 slots, one always free to tell a full queue from an empty one.
inline constexpr int KeyboardQueueCapacity = (KeyboardQueueEnd - KeyboardQueueStart) / 2 - 1;

std::uint8_t PeekBiosByte(std::uint16_t offset);
void PokeBiosByte(std::uint16_t offset, std::uint8_t value);
std::uint16_t PeekBiosWord(std::uint16_t offset);
void PokeBiosWord(std::uint16_t offset, std::uint16_t value);

// Stores a key at the tail as the keyboard interrupt does; false when the
// queue is full (KeyboardQueueCapacity keys waiting).
[[nodiscard]] bool BiosStoreKey(std::uint8_t ch, std::uint8_t scan);
int BiosKeysWaiting();
// Takes the key at the head of the queue without gathering input first, so
// that nothing typed or piped since comes into the queue behind it; 0 when
// the queue is empty.
std::uint16_t BiosTakeWaitingKey();

// The run time's KeyPressed: true when a key is waiting. An unsuccessful poll
// first gathers input and waits a short slice, so polling loops pace themselves.
bool KeyPressed();
// KeyPressed for a loop that waits on something else and paces itself: looks
// at what has arrived at once, and never sleeps.
bool KeyPressedNow();
// The run time's ReadKey: waits; a key without a character gives 0 first and
// its scan code on the next call.
char ReadKey();
// Interrupt 16h function 0: waits; scan code in the high byte, character low.
std::uint16_t BiosReadKey();
// Reads one line of standard input up to Enter, echoing it.
std::string ReadLine();

}  // namespace dos
