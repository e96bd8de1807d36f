// DOSBox's shell shows the '%' lines as Quarvel's interpreter does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "percent_cases.h"
#include "support/harness.h"
#include "support/host_tools.h"

namespace {

using percent_test::AllCases;
using percent_test::EchoCase;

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
