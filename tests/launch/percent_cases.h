#pragma once
// Batch lines with '%' and what COMMAND.COM shows for them, fixed ones and
// those of the batch files the program writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/command_line.h"
#include "output/launch_batch.h"
#include "platform/dos/program.h"
#include "setup/driver_batch.h"
#include "support/harness.h"

namespace percent_test {

struct EchoCase {
  std::string line;   // a line of a batch file started with "one two"
  std::string shown;  // what the shell shows for it
};

inline const std::vector<EchoCase>& FixedCases() {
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

inline std::string TrimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

// The echo lines with a '%' of the DOOMTMP.BAT written for a turbo speed of
// 150 and the arguments "100%" and "%1", and DOOMRUN.BAT's start line for
// them, with the program's name turned into an echo.
inline std::vector<std::string> WrittenLines() {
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

inline std::vector<EchoCase> AllCases() {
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

}  // namespace percent_test
