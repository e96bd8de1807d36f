/*
 * Checks how a program gets its arguments, how it ends, and what it reports on the way out, along
 * with the speaker log. Code that may end the program runs inside test::Run, which returns the
 * exit code so that the test can go on. End handlers form a chain by hand: SetEndHandler returns
 * the one before, and each handler calls the one it replaced.
 */
#include "platform/dos/program.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bios/screen.h"
#include "platform/bios/speaker.h"
#include "platform/dos/dos_error_text.h"
#include "platform/dos/files.h"
#include "support/harness.h"

namespace {

std::string trail;
// Each must hold what SetEndHandler returned for its handler; otherwise the chain stops there or
// goes astray.
dos::EndHandler previousOfFirst = nullptr;
dos::EndHandler previousOfSecond = nullptr;

void FirstHandler() {
  trail += "1";
  if (previousOfFirst != nullptr) previousOfFirst();
}
void SecondHandler() {
  trail += "2";
  if (previousOfSecond != nullptr) previousOfSecond();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    // The saved handlers are not cleared here, since each test that installs one assigns its
    // pointer anew.
    trail.clear();
  }
};

TEST_F(ProgramTest, HaltRunsTheChainNewestFirstAndLeavesWithTheCode) {
  previousOfFirst = dos::SetEndHandler(FirstHandler);
  previousOfSecond = dos::SetEndHandler(SecondHandler);
  EXPECT_EQ(previousOfFirst, nullptr);
  EXPECT_EQ(previousOfSecond, &FirstHandler);
  EXPECT_EQ(test::Run([] { dos::Halt(7); }), 7);
  // Halt enters at the newest handler, which adds its 2 before calling the older one.
  EXPECT_EQ(trail, "21");
  // The chain ran once; a machine reset clears it.
  test::ResetAll();
  EXPECT_EQ(dos::SetEndHandler(nullptr), nullptr);
}

TEST_F(ProgramTest, ArgumentsAsDosHandsThemOver) {
  dos::SetProgramArguments("C:\\GAMES\\QUARVEL", {"/C", "STARTUP"});
  // The count leaves out the program's own path, which is argument 0; an index outside 0 to 2
  // gives an empty string.
  EXPECT_EQ(dos::ParamCount(), 2);
  EXPECT_EQ(dos::ParamStr(0), "C:\\GAMES\\QUARVEL");
  EXPECT_EQ(dos::ParamStr(2), "STARTUP");
  EXPECT_EQ(dos::ParamStr(3), "");
  EXPECT_EQ(dos::ParamStr(-1), "");
}

TEST_F(ProgramTest, FatalIoErrorReportsOnTheScreenAndExitsWithTheNumber) {
  previousOfFirst = dos::SetEndHandler(FirstHandler);
  dos::Write("partial");
  // Error 0 lets the program go on, and -1 is what Run gives when the code returns without
  // halting.
  EXPECT_EQ(test::Run([] { dos::CheckIo(0, "X"); }), -1);
  EXPECT_EQ(test::Run([] { dos::CheckIo(2, "opening QUARVEL.CFG"); }), 2);
  // The report starts on a fresh row because "partial" left the cursor within row 1.
  EXPECT_EQ(test::Row(2).substr(0, 58),
            "Runtime error 2 (File not found) at opening QUARVEL.CFG.  ");
  EXPECT_EQ(trail, "1");
  EXPECT_EQ(dos::DosErrorText(5), "File access denied");
  EXPECT_EQ(dos::DosErrorText(100), "Disk read error");
  EXPECT_EQ(dos::DosErrorText(103), "File not open");
  EXPECT_EQ(dos::DosErrorText(9999), "Unknown error");
}

TEST_F(ProgramTest, AFailedWriteIsReportedWithItsFile) {
  const test::TempDir dir;
  dos::File file;
  const int error = dos::FileCreate(file, "NOWHERE\\DOOMRUN.BAT");
  EXPECT_EQ(test::Run([error] { dos::CheckIo(error, "W"); }), 3);
  EXPECT_TRUE(test::ScreenShows("Runtime error 3 (Path not found) at W, file " + dir.Dos() +
                                "\\NOWHERE\\DOOMRUN.BAT."))
      << test::Screen();
  // A write that worked, or a read, names no file.
  ASSERT_EQ(dos::FileCreate(file, "DOOMRUN.BAT"), 0);
  ASSERT_EQ(dos::FileClose(file), 0);
  EXPECT_EQ(dos::FailedWriteFile(), "");
  // The failed create leaves a file name behind, and the failed read after it must clear that, or
  // a later report would name the wrong file.
  ASSERT_NE(dos::FileCreate(file, "NOWHERE\\X"), 0);
  ASSERT_NE(dos::FileOpenRead(file, "NOWHERE\\X"), 0);
  EXPECT_EQ(dos::FailedWriteFile(), "");
}

TEST_F(ProgramTest, SpeakerLogKeepsTonesAtTheirDelayTime) {
  dos::Sound(18);  // too low: ignored
  dos::Sound(440);
  dos::Delay(100);
  dos::Sound(880);
  dos::Delay(50);
  dos::NoSound();
  const auto& log = dos::SpeakerLog();
  // Times are the sum of the delays so far: 0, 100, then 100 + 50 = 150. Silence is logged as a
  // tone of 0 hertz.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].hertz, 440);
  EXPECT_EQ(log[0].atMs, 0u);
  EXPECT_EQ(log[1].atMs, 100u);
  EXPECT_EQ(log[2].hertz, 0);
  EXPECT_EQ(log[2].atMs, 150u);
}

}  // namespace
