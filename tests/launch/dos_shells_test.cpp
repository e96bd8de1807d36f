// '%' in batch files: Quarvel's command interpreter reads it as COMMAND.COM
// and DOSBox's shell do, and the batch files the program writes show and pass
// a '%' the same way in both shells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/command_line.h"
#include "output/launch_batch.h"
#include "platform/command_interpreter.h"
#include "platform/program.h"
#include "setup/driver_batch.h"
#include "support/harness.h"
#include "support/host_tools.h"

namespace {

struct EchoCase {
  std::string line;   // a line of a batch file started with "one two"
  std::string shown;  // what the shell shows for it
};

const std::vector<EchoCase>& FixedCases() {
  static const std::vector<EchoCase> cases = {
      {"echo 150% of normal speed.", "150 of normal speed."},  // a lone '%' is dropped
      {"echo 150%% of normal%% speed.", "150% of normal% speed."},
      {"echo a%b%c x%", "ac x"},  // %B% is an unset variable
      {"echo 50% and 25% done", "50 done"},
      {"echo p%1q%9r", "poneqr"},
      {"echo t%%1u", "t%1u"},
      {"if not errorlevel 1 echo v%%w", "v%w"},  // read once, not again for the IF
  };
  return cases;
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

// The echo lines with a '%' of the DOOMTMP.BAT written for a turbo speed of
// 150 and the arguments "100%" and "%1", and DOOMRUN.BAT's start line for
// them, with the program's name turned into an echo.
std::vector<std::string> WrittenLines() {
  test::ResetAll();
  test::TempDir dir;
  Settings.DoomDir = "C:\\DOOM";
  Settings.HomeDir = dir.Dos();
  Settings.NetworkType = 5;
  LaunchChoices.GameType = 7;
  LaunchChoices.Episode = 1;
  LaunchChoices.MapChoice = 1;
  LaunchChoices.Skill = 3;
  LaunchChoices.TurboPercent = 150;
  dos::SetProgramArguments("C:\\QUARVEL.EXE", {"100%", "%1"});
  EXPECT_EQ(test::Run([] {
              BuildCommandLine();
              WriteLaunchBatch();
              WriteDriverBatch(DriverBatchForm::LoadOnce);
            }),
            -1);
  std::vector<std::string> lines;
  for (const std::string& batch : {dir.Read("doomtmp.bat"), dir.Read("doomrun.bat")}) {
    std::size_t start = 0;
    for (std::size_t end; (end = batch.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::string line = batch.substr(start, end - start);
      if (line.rfind("quarvel STARTUP", 0) == 0) line.replace(0, 7, "echo");
      if (line.rfind("echo ", 0) == 0 && line.find('%') != std::string::npos) {
        lines.push_back(TrimmedRight(line));
      }
    }
  }
  return lines;
}

std::vector<EchoCase> AllCases() {
  std::vector<EchoCase> cases = FixedCases();
  const std::vector<std::string> written = WrittenLines();
  EXPECT_EQ(written.size(), 3u);
  // The command passes the program's second argument on.
  const std::vector<std::string> shown = {"doom -episode 1 -skill 3 -turbo 150 %1",
                                          "You are moving 150% of normal speed.",
                                          "STARTUP 100% %1"};
  for (std::size_t i = 0; i < written.size() && i < shown.size(); ++i) {
    cases.push_back({written[i], shown[i]});
  }
  return cases;
}

TEST(DosShells, QuarvelsInterpreterReadsPercentSignsAsCommandComDoes) {
  const std::vector<EchoCase> cases = AllCases();
  test::ResetAll();
  test::TempDir dir;
  std::string batch = "@echo off\r\n";
  for (const EchoCase& c : cases) batch += c.line + "\r\n";
  dir.Write("T.BAT", batch);
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("call T.BAT one two");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(TrimmedRight(test::Row(static_cast<int>(i) + 1)), cases[i].shown);
  }
}

TEST(DosShells, RealDosBoxShowsTheSame) {
  const std::string dosbox = test::FindProgram("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed";
  const std::vector<EchoCase> cases = AllCases();
  test::TempDir dir;
  std::string batch = "@echo off\r\n";
  for (const EchoCase& c : cases) batch += c.line + ">> OUT.TXT\r\n";
  dir.Write("T.BAT", batch);
  // DOSBox writes its settings into HOME; its own messages go to a file.
  const std::string command =
      "cd '" + dir.Path().string() + "' && HOME=. SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
      "timeout 60 '" + dosbox + "' -c 'mount C .' -c C: -c 'call T.BAT one two' -c exit" +
      " > dosbox.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read("dosbox.log");
  ASSERT_TRUE(dir.Exists("OUT.TXT")) << dir.Read("dosbox.log");
  std::string expected;
  for (const EchoCase& c : cases) expected += c.shown + "\r\n";
  EXPECT_EQ(dir.Read("OUT.TXT"), expected);
}

}  // namespace
