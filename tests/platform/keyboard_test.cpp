/*
 * Checks the BIOS keyboard queue and the key and line reading built on it. Keys get there by
 * BiosStoreKey, by pokes straight into the BIOS data area, or from a script of keys and idle polls
 * that the headless backend plays. The queue, the script and the screen are shared state, so the
 * fixture resets them before each test.
 */
#include "platform/bios/keyboard.h"

#include <gtest/gtest.h>

#include "platform/bios/screen.h"
#include "platform/dos/program.h"
#include "platform/terminal/headless_backend.h"
#include "support/harness.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
};

TEST_F(KeyboardTest, QueueStartsEmptyAtItsFirstSlot) {
  // Head equal to tail means an empty queue.
  EXPECT_EQ(dos::PeekBiosWord(dos::KeyboardHeadOffset), 0x1E);
  EXPECT_EQ(dos::PeekBiosWord(dos::KeyboardTailOffset), 0x1E);
  EXPECT_EQ(dos::BiosKeysWaiting(), 0);
}

TEST_F(KeyboardTest, StoredKeysAreWordsInTheRingAndFifteenFillIt) {
  EXPECT_TRUE(dos::BiosStoreKey('a', 30));
  // The scan code is the high byte and the character the low one: 30 is 0x1E and 'a' is 0x61.
  EXPECT_EQ(dos::PeekBiosWord(0x1E), 0x1E61);
  EXPECT_EQ(dos::PeekBiosWord(dos::KeyboardTailOffset), 0x20);
  for (int i = 1; i < 15; ++i) EXPECT_TRUE(dos::BiosStoreKey('b', 48));
  EXPECT_EQ(dos::BiosKeysWaiting(), 15);
  // The ring has 16 slots, 0x1E to 0x3C, but one stays free: a sixteenth key would bring the tail
  // round to the head, which reads as empty.
  EXPECT_FALSE(dos::BiosStoreKey('c', 46));
  EXPECT_EQ(dos::PeekBiosWord(dos::KeyboardTailOffset), 0x3C);
  EXPECT_EQ(dos::BiosReadKey(), 0x1E61);
  EXPECT_TRUE(dos::BiosStoreKey('c', 46));  // wraps to the first slot
  EXPECT_EQ(dos::PeekBiosWord(dos::KeyboardTailOffset), 0x1E);
}

TEST_F(KeyboardTest, KeysStuffedByPokingTheTailAreRead) {
  // The program's own stuffing: tail near the end of the ring, wrapping.
  dos::PokeBiosWord(dos::KeyboardHeadOffset, 58);
  dos::PokeBiosWord(dos::KeyboardTailOffset, 58);
  // The four keys go to offsets 58, 60, 30 and 32, leaving the tail at 34.
  std::uint8_t tail = 58;
  for (char c : std::string_view("dir\r")) {
    dos::PokeBiosWord(tail, static_cast<std::uint8_t>(c));
    tail = static_cast<std::uint8_t>(tail + 2 > 60 ? 30 : tail + 2);
    dos::PokeBiosByte(dos::KeyboardTailOffset, tail);
  }
  EXPECT_EQ(dos::BiosKeysWaiting(), 4);
  std::string read;
  while (dos::KeyPressed()) read += dos::ReadKey();
  EXPECT_EQ(read, "dir\r");
}

TEST_F(KeyboardTest, ReadKeyGivesZeroThenTheScanCode) {
  test::Type({test::F1, {'a', 30}});
  // A key without a character takes two reads, and KeyPressed stays true between them.
  EXPECT_EQ(dos::ReadKey(), 0);
  EXPECT_TRUE(dos::KeyPressed());
  EXPECT_EQ(dos::ReadKey(), 59);
  EXPECT_EQ(dos::ReadKey(), 'a');
}

TEST_F(KeyboardTest, IdleEntriesMakePollsFindNothing) {
  test::Idle(3);
  test::Type({test::Enter});
  EXPECT_FALSE(dos::KeyPressed());
  EXPECT_FALSE(dos::KeyPressed());
  EXPECT_FALSE(dos::KeyPressed());
  EXPECT_EQ(dos::ScriptKeysLeft(), 1);
  // The idle entries used up three polls; this one moves Enter from the script to the queue, where
  // it waits to be read.
  EXPECT_TRUE(dos::KeyPressed());
  EXPECT_EQ(dos::ScriptKeysLeft(), 0);
  EXPECT_EQ(dos::BiosReadKey(), 0x1C0D);
}

TEST_F(KeyboardTest, WaitingWithNothingLeftEndsTheProgram) {
  test::Idle(5);
  test::Type({test::Esc});
  EXPECT_EQ(test::Run([] {
              EXPECT_EQ(dos::ReadKey(), 27);  // idle polls do not hold up a wait
              dos::ReadKey();
            }),
            dos::HeadlessScriptEnded);
  // The script is already used up, so polling must end the program too, or this loop would run
  // forever.
  EXPECT_EQ(test::Run([] {
              while (!dos::KeyPressed()) {
              }
            }),
            dos::HeadlessScriptEnded);
}

TEST_F(KeyboardTest, ReadLineEchoesAndEditsUpToEnter) {
  test::TypeText("dooX");
  test::Type({test::Backspace, {'m', 50}, test::Enter});
  EXPECT_EQ(dos::ReadLine(), "doom");
  EXPECT_EQ(test::Text(1, 1, 5), "doom ");
  EXPECT_EQ(dos::WhereY(), 2);
}

TEST_F(KeyboardTest, PokesBeyondTheDataAreaAreIgnored) {
  // 0xFF is the last byte of the area: the low byte 0x34 lands there, while the high byte is
  // dropped and reads back as 0.
  dos::PokeBiosWord(0xFF, 0x1234);
  EXPECT_EQ(dos::PeekBiosByte(0xFF), 0x34);
  EXPECT_EQ(dos::PeekBiosWord(0xFF), 0x0034);
  dos::PokeBiosWord(dos::KeyboardHeadOffset, 0xFFFF);
  EXPECT_EQ(dos::BiosKeysWaiting(), 0);
  EXPECT_FALSE(dos::BiosStoreKey('a', 30) && dos::BiosKeysWaiting() > 15);
}

}  // namespace
