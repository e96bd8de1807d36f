/*
 * Keeps the BIOS key queue inside an emulated data area and builds the program's key input on it.
 * The backend puts keys in with BiosStoreKey; BiosReadKey and BiosTakeWaitingKey take them out,
 * and ReadKey and ReadLine turn them into characters. Head and tail live only in the data area, so
 * a program that changes them with PokeBiosWord changes the queue itself. The one piece of state
 * outside that area is pendingScanCode, the second half of a key that ReadKey has begun to hand
 * out.
 */
#include "platform/bios/keyboard.h"

#include <array>

#include "platform/bios/backend.h"
#include "platform/bios/screen.h"
#include "platform/posix/remembered_stat.h"

namespace dos {

namespace {

constexpr std::size_t BiosDataAreaSize = 256;
// Where the BIOS keeps the queue's bounds (AT and later).
constexpr std::uint16_t KeyboardBufferStartOffset = 0x80;
constexpr std::uint16_t KeyboardBufferEndOffset = 0x82;

using BiosDataArea = std::array<std::uint8_t, BiosDataAreaSize>;

// Low byte first, as the PC stores words: 0x1234 becomes 0x34, then 0x12. PeekBiosWord relies on
// the same order.
constexpr void PutWord(BiosDataArea& area, std::uint16_t offset, std::uint16_t value) {
  area[offset] = static_cast<std::uint8_t>(value & 0xFF);
  area[offset + 1u] = static_cast<std::uint8_t>(value >> 8);
}

// Head and tail start out equal, which means an empty queue.
constexpr BiosDataArea PowerOnBiosDataArea() {
  BiosDataArea area{};
  PutWord(area, KeyboardHeadOffset, KeyboardQueueStart);
  PutWord(area, KeyboardTailOffset, KeyboardQueueStart);
  PutWord(area, KeyboardBufferStartOffset, KeyboardQueueStart);
  PutWord(area, KeyboardBufferEndOffset, KeyboardQueueEnd);
  return area;
}

BiosDataArea biosDataArea = PowerOnBiosDataArea();
// The run time's ReadKey keeps the scan code of a key without a character.
std::uint8_t pendingScanCode = 0;

// Head and tail can be poked to any value, so they are checked before use: inside the queue, and
// even because each key takes two bytes.
bool InQueue(std::uint16_t offset) {
  return offset >= KeyboardQueueStart && offset < KeyboardQueueEnd && offset % 2 == 0;
}

// After the last slot, at KeyboardQueueEnd - 2, comes KeyboardQueueStart again.
std::uint16_t NextSlot(std::uint16_t offset) {
  offset = static_cast<std::uint16_t>(offset + 2);
  return offset >= KeyboardQueueEnd ? KeyboardQueueStart : offset;
}

}  // namespace

// Offsets past the area read as 0, and PokeBiosByte ignores them, so a word at the last byte has 0
// as its high half.
std::uint8_t PeekBiosByte(std::uint16_t offset) {
  return offset < BiosDataAreaSize ? biosDataArea[offset] : 0;
}

void PokeBiosByte(std::uint16_t offset, std::uint8_t value) {
  if (offset < BiosDataAreaSize) biosDataArea[offset] = value;
}

std::uint16_t PeekBiosWord(std::uint16_t offset) {
  return static_cast<std::uint16_t>(PeekBiosByte(offset) |
                                    (PeekBiosByte(static_cast<std::uint16_t>(offset + 1)) << 8));
}

void PokeBiosWord(std::uint16_t offset, std::uint16_t value) {
  PokeBiosByte(offset, static_cast<std::uint8_t>(value & 0xFF));
  PokeBiosByte(static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

bool BiosStoreKey(std::uint8_t ch, std::uint8_t scan) {
  const std::uint16_t tail = PeekBiosWord(KeyboardTailOffset);
  if (!InQueue(tail)) return false;
  const std::uint16_t next = NextSlot(tail);
  // One slot always stays free: if the tail caught up with the head, a full queue would look like
  // an empty one. The new key is then refused and the waiting ones are kept.
  if (next == PeekBiosWord(KeyboardHeadOffset)) return false;
  // Scan code high, character low: the A key gives 0x1E61 for 'a'.
  PokeBiosWord(tail, static_cast<std::uint16_t>((scan << 8) | ch));
  PokeBiosWord(KeyboardTailOffset, next);
  return true;
}

int BiosKeysWaiting() {
  const std::uint16_t head = PeekBiosWord(KeyboardHeadOffset);
  const std::uint16_t tail = PeekBiosWord(KeyboardTailOffset);
  if (!InQueue(head) || !InQueue(tail)) return 0;
  const int size = KeyboardQueueEnd - KeyboardQueueStart;
  // Adding the size keeps the difference positive once the tail has wrapped. With the head at End
  // - 4 and the tail at Start + 2, this gives 6 bytes, so 3 keys.
  return ((tail - head + size) % size) / 2;
}

namespace {

// Takes the key at the head; the queue must not be empty.
std::uint16_t TakeKey() {
  const std::uint16_t head = PeekBiosWord(KeyboardHeadOffset);
  const std::uint16_t key = PeekBiosWord(head);
  PokeBiosWord(KeyboardHeadOffset, NextSlot(head));
  return key;
}

}  // namespace

// Never waits; 0 means that no key was there.
std::uint16_t BiosTakeWaitingKey() { return BiosKeysWaiting() > 0 ? TakeKey() : 0; }

bool KeyPressed() {
  // A key half handed out by ReadKey counts as pressed, as its scan code can be read without
  // waiting.
  if (pendingScanCode != 0) return true;
  detail::Backend& backend = detail::CurrentBackend();
  backend.Gather();
  if (BiosKeysWaiting() > 0) return true;
  host::ForgetRememberedStats();  // the player may change files while the program waits
  backend.IdlePoll();
  // Counted again because input may have reached the queue during the idle poll.
  return BiosKeysWaiting() > 0;
}

// For loops with their own timing: unlike KeyPressed, it does not call IdlePoll when no key is
// there.
bool KeyPressedNow() {
  if (pendingScanCode != 0) return true;
  detail::CurrentBackend().GatherNow();
  return BiosKeysWaiting() > 0;
}

std::uint16_t BiosReadKey() {
  detail::Backend& backend = detail::CurrentBackend();
  backend.Gather();
  // WaitForKey may return without a key, so the queue is tested again each time; TakeKey relies on
  // it not being empty.
  while (BiosKeysWaiting() == 0) {
    host::ForgetRememberedStats();
    backend.WaitForKey();
  }
  return TakeKey();
}

// A key without a character takes two calls: F1, 0x3B00 in the queue, gives 0 first and 0x3B on
// the next call. A caller that gets 0 must call again, or the scan code turns up later as a
// character.
char ReadKey() {
  if (pendingScanCode != 0) {
    const std::uint8_t scan = pendingScanCode;
    pendingScanCode = 0;
    return static_cast<char>(scan);
  }
  const std::uint16_t key = BiosReadKey();
  const auto ch = static_cast<std::uint8_t>(key & 0xFF);
  if (ch == 0) pendingScanCode = static_cast<std::uint8_t>(key >> 8);
  return static_cast<char>(ch);
}

std::string ReadLine() {
  std::string line;
  for (;;) {
    const auto ch = static_cast<std::uint8_t>(BiosReadKey() & 0xFF);
    if (ch == 13) break;
    if (ch == 8) {
      // With nothing typed, backspace does nothing, so it cannot erase the prompt in front of the
      // input.
      if (!line.empty()) {
        line.pop_back();
        // Steps back, overwrites the character with a blank and steps back again.
        Write("\b \b");
      }
      continue;
    }
    // BiosReadKey returns the whole key, so one with character 0 is dropped together with its scan
    // code.
    if (ch == 0 || ch == 10 || ch == 27) continue;
    line += static_cast<char>(ch);
    Write(static_cast<char>(ch));
  }
  WriteLn();
  return line;
}

namespace detail {

// Both parts are reset, or a scan code left over from the last run would be the first key of the
// next.
void ResetKeyboard() {
  biosDataArea = PowerOnBiosDataArea();
  pendingScanCode = 0;
}

}  // namespace detail

}  // namespace dos
