// DOOMRUN.BAT byte for byte, and keystrokes in the BIOS queue.

#include "setup/driver_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/program.h"
#include "support/harness.h"

namespace {

// Both forms open with these lines. The line ends are spelled out as CR LF because the tests
// compare whole strings.
const std::string Head =
    "@echo off\r\nrem Quarvel\r\n"
    "rem ************************************************************\r\n";
// "if errorlevel 200" holds for an exit code of 200 or more, so such a code skips doomtmp.bat.
// Nothing jumps back, so the program is loaded once.
const std::string LoadOnceTail =
    "cls\r\nif errorlevel 200 goto END\r\ncall doomtmp.bat\r\n:END\r\n";
// %1 to %9 are left for the shell to fill in, so this text does not depend on the arguments the
// program was given.
const std::string Reloading = Head +
                              ":LOOP\r\n"
                              "quarvel STARTUP %1 %2 %3 %4 %5 %6 %7 %8 %9\r\n"
                              "cls\r\n"
                              "if errorlevel 200 goto END\r\n"
                              "call doomtmp.bat\r\n"
                              "echo Re-Loading Quarvel now.\r\n"
                              "pause\r\n"
                              "cls\r\n"
                              "goto LOOP\r\n"
                              ":END\r\n";

class DriverBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  // Arguments and HomeDir must be set before the writer runs. EXPECT is used because gtest's
  // ASSERT macros need a function that returns void.
  std::string WriteWith(const std::vector<std::string>& args, DriverBatchForm form) {
    dos::SetProgramArguments("C:\\BIN\\QUARVEL.EXE", args);
    Settings.HomeDir = dir.Dos();
    EXPECT_EQ(test::Run([form] { WriteDriverBatch(form); }), -1);
    return dir.Read("doomrun.bat");
  }
  test::TempDir dir;
};

TEST_F(DriverBatchTest, BothForms) {
  struct Case {
    std::vector<std::string> args;
    DriverBatchForm form;
    std::string expected;
  };
  // Nine argument places are written, and an empty one still leaves its space: no arguments give
  // nine spaces, "-x" is followed by eight, and of ten arguments the tenth, "j", is dropped.
  const Case cases[] = {
      {{},
       DriverBatchForm::LoadOnce,
       Head + "quarvel STARTUP" + std::string(9, ' ') + "\r\n" + LoadOnceTail},
      {{"-x"},
       DriverBatchForm::LoadOnce,
       Head + "quarvel STARTUP -x" + std::string(8, ' ') + "\r\n" + LoadOnceTail},
      {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
       DriverBatchForm::LoadOnce,
       Head + "quarvel STARTUP a b c d e f g h i\r\n" + LoadOnceTail},
      {{"a\r\nb"},
       DriverBatchForm::LoadOnce,
       Head + "quarvel STARTUP ab" + std::string(8, ' ') + "\r\n" + LoadOnceTail},
      // DOOMTMP.BAT's filter: no pipe or redirection, and a '%' a DOS shell keeps.
      {{"100%", "x|y>z", "%1"},
       DriverBatchForm::LoadOnce,
       Head + "quarvel STARTUP 100%% xyz %%1" + std::string(6, ' ') + "\r\n" + LoadOnceTail},
      {{}, DriverBatchForm::Reloading, Reloading},
      {{"one", "two"}, DriverBatchForm::Reloading, Reloading},
  };
  // The cases share one directory, so from the second case on the writer meets the batch of the
  // case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    EXPECT_EQ(WriteWith(c.args, c.form), c.expected);
  }
}

TEST_F(DriverBatchTest, ReplacesAnOldBatch) {
  // An existing entry of that name in any case is replaced, keeping its name.
  dir.Write("DOOMRUN.BAT", std::string(2000, 'x'));
  // The old text is longer than the new batch, so a tail left behind by an overwrite would fail
  // the comparison.
  WriteWith({}, DriverBatchForm::Reloading);
  EXPECT_EQ(dir.Read("DOOMRUN.BAT"), Reloading);
}

// A start that would write what the batch already holds leaves the file as
// it is (the same file, not a new one in its place); another form replaces it.
TEST_F(DriverBatchTest, AnUnchangedBatchIsLeftAsItIs) {
  WriteWith({}, DriverBatchForm::Reloading);
  struct stat before {};
  ASSERT_EQ(stat((dir.Path() / "doomrun.bat").c_str(), &before), 0);
  WriteWith({}, DriverBatchForm::Reloading);
  struct stat after {};
  ASSERT_EQ(stat((dir.Path() / "doomrun.bat").c_str(), &after), 0);
  // Equal text would not show that the file was kept; the inode number does.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.Read("doomrun.bat"), Reloading);
  WriteWith({}, DriverBatchForm::LoadOnce);
  EXPECT_NE(dir.Read("doomrun.bat"), Reloading);
}

TEST_F(DriverBatchTest, StartUpChoosesTheFormByReloadMode) {
  // 1 is the only load-once value; the reloading form ignores the arguments.
  struct Case {
    std::uint8_t reloadMode;
    bool reloading;
  };
  for (const Case& c : {Case{1, false}, Case{0, true}, Case{2, true}, Case{255, true}}) {
    SCOPED_TRACE(int{c.reloadMode});
    // Offsets as in the wizard test's ExpectRecord: 0 network type, 1 COM port, 23 call waiting,
    // 494 version, 497 reload mode. The network type must not be 0, or start-up would open the
    // wizard.
    std::string cfg(558, '\0');
    cfg[0] = 1;
    cfg[1] = 1;
    cfg[23] = 1;
    cfg[494] = 3;
    cfg[497] = static_cast<char>(c.reloadMode);
    dir.Write("quarvel.cfg", cfg);
    test::ResetAll();
    EXPECT_EQ(test::RunQuarvel({"-a"}), 0);
    const std::string batch = dir.Read("doomrun.bat");
    EXPECT_EQ(batch == Reloading, c.reloading);
    EXPECT_EQ(batch.find("-a") != std::string::npos, !c.reloading);
  }
}

// The queue slots from the head to the tail, as (offset, character) pairs.
std::vector<std::pair<int, char>> Waiting() {
  std::vector<std::pair<int, char>> keys;
  int at = dos::PeekBiosByte(dos::KeyboardHeadOffset);
  const int tail = dos::PeekBiosByte(dos::KeyboardTailOffset);
  // Equal offsets mean an empty queue. The limit of 16, the number of slots from 30 to 60, ends
  // the loop even if the offsets never meet.
  while (at != tail && keys.size() < 16) {
    const std::uint16_t word = dos::PeekBiosWord(static_cast<std::uint16_t>(at));
    EXPECT_EQ(word >> 8, 0) << "scan code at " << at;
    keys.emplace_back(at, static_cast<char>(word & 0xFF));
    // Slots are two bytes wide: 58 goes to 60, and 60 would give 62, so it goes back to 30.
    at = at + 2 > 60 ? 30 : at + 2;
  }
  return keys;
}

TEST_F(DriverBatchTest, StuffingWrapsAroundTheEndOfTheQueue) {
  dos::PokeBiosWord(dos::KeyboardHeadOffset, 58);
  dos::PokeBiosWord(dos::KeyboardTailOffset, 58);
  StuffKeys("doomrun\r");
  EXPECT_EQ(Waiting(), (std::vector<std::pair<int, char>>{{58, 'd'},
                                                          {60, 'o'},
                                                          {30, 'o'},
                                                          {32, 'm'},
                                                          {34, 'r'},
                                                          {36, 'u'},
                                                          {38, 'n'},
                                                          {40, '\r'}}));
  // Two keys fill 58 and 60, the other six fill 30 to 40, so the tail stops at 42.
  EXPECT_EQ(dos::PeekBiosByte(dos::KeyboardTailOffset), 42);
  EXPECT_EQ(dos::BiosKeysWaiting(), 8);
}

TEST_F(DriverBatchTest, StuffingStopsWhenTheQueueIsFull) {
  // Head at 30, tail at 58: fourteen keys wait, room for one more.
  dos::PokeBiosWord(dos::KeyboardHeadOffset, 30);
  dos::PokeBiosWord(dos::KeyboardTailOffset, 58);
  for (int at = 30; at < 58; at += 2) dos::PokeBiosWord(static_cast<std::uint16_t>(at), 'k');
  dos::PokeBiosWord(60, 0x1234);
  StuffKeys("doomrun\r");
  // Only 'd' fits. A second key would move the tail from 60 to 30, onto the head, and a full queue
  // would then look empty.
  EXPECT_EQ(dos::PeekBiosByte(dos::KeyboardTailOffset), 60);
  EXPECT_EQ(dos::PeekBiosWord(58), 'd');
  EXPECT_EQ(dos::PeekBiosWord(60), 0x1234);  // the one free slot stays free
  EXPECT_EQ(dos::PeekBiosWord(30), 'k');     // the key at the head survives
  EXPECT_EQ(dos::BiosKeysWaiting(), 15);
  // With 15 keys waiting the queue is already full, so even a single key must leave the tail
  // alone.
  StuffKeys("x");
  EXPECT_EQ(dos::PeekBiosByte(dos::KeyboardTailOffset), 60);
}

TEST_F(DriverBatchTest, EmptyTextStuffsNothing) {
  const std::uint16_t tail = dos::PeekBiosWord(dos::KeyboardTailOffset);
  StuffKeys("");
  EXPECT_EQ(dos::PeekBiosWord(dos::KeyboardTailOffset), tail);
}

}  // namespace
