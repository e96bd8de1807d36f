#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/command_line.h"
#include "platform/shell/program_dispatch.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

// Ten WADs from a long folder make a command of over 500 characters: DOOM
// v1.666 reads all of it from DOOMREP.TXT, and an engine handed the file gets
// every path and the switches after them.
TEST(CommandLine, TenWadsFromALongFolderReachTheResponseFileWhole) {
  namespace fs = std::filesystem;
  test::ResetAll();
  test::TempDir dir;
  fs::create_directories(dir.Path() / "DOOM");
  Settings.DoomDir = dir.Dos() + "\\DOOM";
  Settings.DoomVersion = 3;
  LaunchChoices.GameType = 7;
  LaunchChoices.Episode = 1;
  LaunchChoices.MapChoice = 1;
  LaunchChoices.Skill = 3;
  LaunchChoices.ExternalWadCount = 10;
  std::string switches = "-file";
  std::string engineGot = "-file\n";
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "MAPSET" + std::to_string(10 + i) + ".WAD";
    dir.Write("LONGFOLD/SUBFOLDR/MOREWADS/" + name, "PWAD");
    LaunchChoices.ExternalWadList[i] = dir.Dos() + "\\LONGFOLD\\SUBFOLDR\\MOREWADS\\" + name;
    switches += " " + LaunchChoices.ExternalWadList[i].Str();
    engineGot += (dir.Path() / "LONGFOLD" / "SUBFOLDR" / "MOREWADS" / name).string() + "\n";
  }
  switches += " -episode 1 -skill 3";
  engineGot += "-episode\n1\n-skill\n3\n";
  ASSERT_GT(switches.size(), 500u);

  EXPECT_EQ(test::Run(BuildCommandLine), -1);
  const std::string responseFile = Settings.DoomDir.Str() + "\\doomrep.txt";
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "doom @" + responseFile);
  std::string lines = dir.Read("DOOM/doomrep.txt");
  ASSERT_TRUE(lines.ends_with("-skill \r\n3\r\n"));
  // Each line but the last still carries the blank that parted it from the next argument, so
  // without its line ends the file reads as the plain switches text.
  std::erase(lines, '\r');
  std::erase(lines, '\n');
  EXPECT_EQ(lines, switches);

  // The unquoted cat splits at blanks and line feeds but not at carriage returns, so the exact
  // match below also shows that the engine's file has none.
  test::WriteStandIn(dir.Path() / "engine", "for a in $(cat \"${1#@}\"); do echo \"$a\"; done > '" +
                                                (dir.Path() / "got").string() + "'");
  EXPECT_EQ(dos::RunProgram(dir.Dos() + "\\ENGINE", "@" + responseFile), 0);
  EXPECT_EQ(dir.Read("got"), engineGot);
}

}  // namespace
