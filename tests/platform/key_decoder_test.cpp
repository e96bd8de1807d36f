/*
 * Feeds terminal byte sequences to a KeyDecoder and checks the PC keys that come out, each a
 * character and a scan code. Bytes go in through Add, Timeout stands for a pause in the input, and
 * Next hands out finished keys until it returns false. A table of sequences from several terminals
 * runs through one helper that does these steps in that order. The remaining tests look at pauses,
 * split reads, broken input and recovery, and mostly drive the decoder by hand because the moment
 * of each call matters there.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using dos::KeyDecoder;
using dos::KeyEvent;

// Adds all bytes before taking any key, so it shows the outcome and not when each key became
// ready. The closing Timeout settles what is still open, such as a lone Esc or a sequence cut
// short.
std::vector<KeyEvent> Decode(std::string_view bytes, bool timeoutAtEnd = true) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.Add(static_cast<std::uint8_t>(c));
  if (timeoutAtEnd) decoder.Timeout();
  std::vector<KeyEvent> keys;
  KeyEvent key;
  while (decoder.Next(key)) keys.push_back(key);
  return keys;
}

// The terminal name is a label for failure messages and is not given to the decoder, which has to
// understand every dialect in the table without being told which one it reads.
struct SequenceCase {
  const char* terminal;
  std::string bytes;
  KeyEvent key;
};

// Lets the test framework print a failing case; PrintToString escapes the control bytes, so a raw
// Esc sequence does not reach the developer's own terminal.
std::ostream& operator<<(std::ostream& out, const SequenceCase& c) {
  return out << c.terminal << " " << testing::PrintToString(c.bytes);
}

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceTest, GivesThePcKey) {
  const SequenceCase& c = GetParam();
  const std::vector<KeyEvent> keys = Decode(c.bytes);
  // Exactly one key: if the tail of a sequence were typed as plain characters, the count would
  // give it away.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(int(keys[0].ch), int(c.key.ch));
  EXPECT_EQ(int(keys[0].scan), int(c.key.scan));
}

// Keys without a character have 0 first and are told by the scan code. In xterm's form the second
// parameter is 1 plus Shift 1, Alt 2, Ctrl 4: "[1;5A" is Ctrl+Up, 141 instead of 72. Characters
// beyond ASCII arrive as UTF-8 and leave as CP437 with scan code 0. The Alt+1 literal is split
// because a hex escape takes in every hex digit that follows.
const SequenceCase SequenceCases[] = {
    // Plain keys, the same everywhere.
    {"any", "\x7f", {8, 14}},
    {"any", "\x08", {8, 14}},
    {"any", "\r", {13, 28}},
    {"any", "\n", {10, 28}},
    {"any", "\t", {9, 15}},
    {"any", "\x01", {1, 30}},
    {"any", "\x18", {24, 45}},
    {"any", "a", {97, 30}},
    {"any", "A", {65, 30}},
    {"any", " ", {32, 57}},
    {"any", "?", {63, 53}},
    {"any", "\\", {92, 43}},
    {"any", "\x1bx", {0, 45}},
    {"any", "\x1bX", {0, 45}},
    {"any",
     "\x1b"
     "1",
     {0, 120}},
    {"any", "\x1b\x7f", {0, 14}},
    {"any", "\xc3\xa4", {0x84, 0}},
    {"any", "\xe2\x94\x80", {0xC4, 0}},
    {"any", "\xe2\x96\xa0", {0xFE, 0}},
    // xterm, normal and application cursor mode.
    {"xterm", "\x1b[A", {0, 72}},
    {"xterm", "\x1b[B", {0, 80}},
    {"xterm", "\x1b[C", {0, 77}},
    {"xterm", "\x1b[D", {0, 75}},
    {"xterm", "\x1bOB", {0, 80}},
    {"xterm", "\x1b[H", {0, 71}},
    {"xterm", "\x1bOH", {0, 71}},
    {"xterm", "\x1b[F", {0, 79}},
    {"xterm", "\x1bOF", {0, 79}},
    {"xterm", "\x1b[2~", {0, 82}},
    {"xterm", "\x1b[3~", {0, 83}},
    {"xterm", "\x1b[5~", {0, 73}},
    {"xterm", "\x1b[6~", {0, 81}},
    {"xterm", "\x1bOP", {0, 59}},
    {"xterm", "\x1bOQ", {0, 60}},
    {"xterm", "\x1bOR", {0, 61}},
    {"xterm", "\x1bOS", {0, 62}},
    {"xterm", "\x1b[15~", {0, 63}},
    {"xterm", "\x1b[17~", {0, 64}},
    {"xterm", "\x1b[21~", {0, 68}},
    {"xterm", "\x1b[23~", {0, 133}},
    {"xterm", "\x1b[24~", {0, 134}},
    {"xterm", "\x1b[1;5A", {0, 141}},
    {"xterm", "\x1b[1;5B", {0, 145}},
    {"xterm", "\x1b[1;5D", {0, 115}},
    {"xterm", "\x1b[1;5C", {0, 116}},
    {"xterm", "\x1b[1;3B", {0, 160}},
    {"xterm", "\x1b[1;2A", {0, 72}},
    {"xterm", "\x1b[1;5H", {0, 119}},
    {"xterm", "\x1b[3;5~", {0, 147}},
    {"xterm", "\x1b[6;5~", {0, 118}},
    {"xterm", "\x1b[1;5P", {0, 94}},
    {"xterm", "\x1b[1;2Q", {0, 85}},
    {"xterm", "\x1b[15;3~", {0, 108}},
    {"xterm", "\x1b[Z", {0, 15}},
    {"xterm", "\x1b[27;5;13~", {10, 28}},
    // tmux and screen.
    {"tmux", "\x1b[1~", {0, 71}},
    {"tmux", "\x1b[4~", {0, 79}},
    {"tmux", "\x1bOA", {0, 72}},
    {"tmux", "\x1bOB", {0, 80}},
    {"tmux", "\x1b[3~", {0, 83}},
    {"tmux", "\x1b[6~", {0, 81}},
    {"tmux", "\x1bOP", {0, 59}},
    {"tmux", "\x1bOQ", {0, 60}},
    {"tmux", "\x1b[1;5A", {0, 141}},
    {"screen", "\x1b[1~", {0, 71}},
    // Linux console.
    {"linux", "\x1b[[A", {0, 59}},
    {"linux", "\x1b[[B", {0, 60}},
    {"linux", "\x1b[[E", {0, 63}},
    {"linux", "\x1b[17~", {0, 64}},
    {"linux", "\x1b[1~", {0, 71}},
    {"linux", "\x1b[4~", {0, 79}},
    {"linux", "\x1b[3~", {0, 83}},
    {"linux", "\x1b[B", {0, 80}},
    // rxvt.
    {"rxvt", "\x1b[7~", {0, 71}},
    {"rxvt", "\x1b[8~", {0, 79}},
    {"rxvt", "\x1b[11~", {0, 59}},
    {"rxvt", "\x1bOa", {0, 141}},
    {"rxvt", "\x1b[a", {0, 72}},
    {"rxvt", "\x1b[7^", {0, 119}},
    // kitty and fixterms.
    {"kitty", "\x1b[13;5u", {10, 28}},
    {"kitty", "\x1b[13u", {13, 28}},
    {"kitty", "\x1b[27u", {27, 1}},
    {"kitty", "\x1b[97;5u", {1, 30}},
    {"kitty", "\x1b[120;3u", {0, 45}},
    {"kitty", "\x1b[127u", {8, 14}},
    {"kitty", "\x1b[1;5:1A", {0, 141}},
    // Alt as an extra Esc in front of a sequence.
    {"any", "\x1b\x1b[A", {0, 152}},
};

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequenceTest, ::testing::ValuesIn(SequenceCases));

TEST(KeyDecoderTest, LoneEscIsAKeyOnlyAfterTheTimeout) {
  KeyDecoder decoder;
  KeyEvent key;
  decoder.Add(0x1B);
  // One Esc byte may be the key or the start of a sequence, so the decoder holds it back and
  // Waiting reports that a pause is needed to decide.
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_FALSE(decoder.Next(key));
  decoder.Timeout();
  ASSERT_TRUE(decoder.Next(key));
  EXPECT_EQ(key, (KeyEvent{27, 1}));
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  KeyEvent key;
  for (char b : std::string_view("\x1b[6")) {
    decoder.Add(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(decoder.Next(key));  // each read ends mid-sequence
  }
  decoder.Add('~');
  ASSERT_TRUE(decoder.Next(key));
  EXPECT_EQ(key, (KeyEvent{0, 81}));
  EXPECT_FALSE(decoder.Next(key));
  EXPECT_FALSE(decoder.Waiting());
}

TEST(KeyDecoderTest, EscThenKeysAfterThePauseAreTwoKeys) {
  KeyDecoder decoder;
  decoder.Add(0x1B);
  // Without this pause the same two bytes would be Alt+X, {0, 45}, as in the table.
  decoder.Timeout();
  decoder.Add('x');
  KeyEvent first, second;
  ASSERT_TRUE(decoder.Next(first));
  ASSERT_TRUE(decoder.Next(second));
  EXPECT_EQ(first, (KeyEvent{27, 1}));
  EXPECT_EQ(second, (KeyEvent{'x', 45}));
}

TEST(KeyDecoderTest, GarbageAndTruncatedSequencesTypeNothing) {
  // Whatever is not a key must be swallowed whole, with no stray digits or letters typed from its
  // tail. Among these are numbers too large for an integer, very long parameter lists, a mouse
  // report, a terminal's reply about itself, the start mark of a bracketed paste, and UTF-8 that
  // is cut or malformed.
  const std::string garbage[] = {
      "\x1b[999999999999999999999~",
      "\x1b[1;5",
      "\x1b[<0;10;5M",
      "\x1b[?1;2c",
      "\x1b[" + std::string(200, '1') + "~",
      "\x1b[" + std::string(200, ';') + "A",
      "\x80\xbf\xff\xfe",
      "\xc3",
      "\xe2\x94",
      "\xe2\x82\xac",  // a character CP437 does not have
      "\xe2\x98\xba",  // the glyph of code 1 is not typed as Ctrl+A
      "\xc0\x80",      // overlong
      "\x1b[[Z",
      "\x1bO\x7f",
      "\x1b[99~",
      "\x1b[200~",
      "\x1b[1;2&x",
      "\x1b\x01",
  };
  for (const std::string& bytes : garbage) {
    EXPECT_TRUE(Decode(bytes).empty()) << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoderTest, ACutSequenceDoesNotSwallowTheNextOne) {
  // The Esc inside the unfinished "[1;" starts afresh and gives Down. The lead byte C3 then lacks
  // its second byte; it is dropped, but the letter after it is still typed. The literal is split
  // so that the a is not read as a hex digit of C3.
  const std::vector<KeyEvent> keys = Decode(
      "\x1b[1;\x1b[B\xc3"
      "a");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], (KeyEvent{0, 80}));
  EXPECT_EQ(keys[1], (KeyEvent{'a', 30}));
}

TEST(KeyDecoderTest, RandomBytesNeverLeaveItStuck) {
  // The fixed seed makes every run feed the same bytes, so a failure can be repeated.
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> byte(0, 255);
  KeyDecoder decoder;
  KeyEvent key;
  for (int i = 0; i < 200000; ++i) {
    decoder.Add(static_cast<std::uint8_t>(byte(random)));
    if (i % 7 == 0) decoder.Timeout();
    while (decoder.Next(key)) {
    }
  }
  // The random bytes may have ended in mid-sequence. This closes it, or the q could be taken as
  // its next byte; after that a plain key needs no pause to come out.
  decoder.Timeout();
  decoder.Add('q');
  ASSERT_TRUE(decoder.Next(key));
  EXPECT_EQ(key, (KeyEvent{'q', 16}));
}

}  // namespace

// Two Esc keys are two keys, with or without a pause between them.
TEST(KeyDecoderTest, TwoEscKeysAreTwoKeys) {
  // Without the pause, two Esc bytes could still open an Alt sequence such as Esc Esc [A, so the
  // final Timeout has to split them into two keys.
  for (const bool pause : {true, false}) {
    KeyDecoder decoder;
    decoder.Add(0x1B);
    if (pause) decoder.Timeout();
    decoder.Add(0x1B);
    decoder.Timeout();
    KeyEvent first, second, none;
    ASSERT_TRUE(decoder.Next(first)) << pause;
    ASSERT_TRUE(decoder.Next(second)) << pause;
    EXPECT_EQ(first, (KeyEvent{27, 1})) << pause;
    EXPECT_EQ(second, (KeyEvent{27, 1})) << pause;
    EXPECT_FALSE(decoder.Next(none)) << pause;
  }
}
