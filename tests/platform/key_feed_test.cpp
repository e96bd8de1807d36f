// Terminal input on its way into the 15-key BIOS queue: a burst larger than
// the queue waits and arrives whole and in order as the program reads.
#include "platform/terminal/key_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bios/keyboard.h"
#include "support/harness.h"

namespace {

class KeyFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  void Send(std::string_view bytes) {
    for (char c : bytes) decoder_.Add(static_cast<std::uint8_t>(c));
  }
  dos::KeyDecoder decoder_;
};

TEST_F(KeyFeedTest, ABurstBeyondTheQueueArrivesWholeAsTheProgramReads) {
  const std::string burst = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";  // 40 keys
  Send(burst);
  dos::FeedBiosQueue(decoder_);
  EXPECT_EQ(dos::BiosKeysWaiting(), 15);
  EXPECT_EQ(decoder_.Pending(), 25u);
  std::string read;
  while (dos::BiosKeysWaiting() > 0) {
    // Two keys read, then new input arrives and the feed runs again.
    for (int i = 0; i < 2 && dos::BiosKeysWaiting() > 0; ++i) {
      read += static_cast<char>(dos::BiosReadKey() & 0xFF);
    }
    dos::FeedBiosQueue(decoder_);
  }
  EXPECT_EQ(read, burst);
  EXPECT_EQ(decoder_.Pending(), 0u);
}

TEST_F(KeyFeedTest, KeysStuffedByTheProgramKeepTheirPlaceAheadOfWaitingInput) {
  for (char c : std::string("doomrun\r")) {
    ASSERT_TRUE(dos::BiosStoreKey(static_cast<std::uint8_t>(c), 0));
  }
  Send("0123456789");
  dos::FeedBiosQueue(decoder_);
  EXPECT_EQ(dos::BiosKeysWaiting(), 15);
  std::string read;
  while (dos::BiosKeysWaiting() > 0) {
    read += static_cast<char>(dos::BiosReadKey() & 0xFF);
    dos::FeedBiosQueue(decoder_);
  }
  EXPECT_EQ(read, "doomrun\r0123456789");
}

TEST_F(KeyFeedTest, ABrokenQueuePointerLosesNoKey) {
  Send("xy");
  dos::PokeBiosWord(dos::KeyboardTailOffset, 0x50);  // outside the ring
  dos::FeedBiosQueue(decoder_);
  EXPECT_EQ(decoder_.Pending(), 2u);
}

}  // namespace
