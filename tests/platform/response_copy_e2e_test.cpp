// A response file handed to a host program reaches it as a translated copy
// in the temporary directory, removed once the program has ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/shell/program_dispatch.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

TEST(ResponseCopy, LivesInTmpdirWithHostPathsUntilTheProgramEnds) {
  test::ResetAll();
  test::TempDir dir;
  fs::create_directories(dir.Path() / "tmp");
  dir.Write("doom/doomrep.txt", "-file \r\n" + dir.Dos() + "\\DOOM\\DOOMREP.TXT \r\n-warp 2 5");
  // The stand-in records the name it is given and the copy's lines.
  const fs::path out = dir.Path() / "out";
  test::WriteStandIn(dir.Path() / "engine", "printf '%s\\n' \"$1\" > '" + out.string() +
                                                "'; cat \"${1#@}\" >> '" + out.string() + "'");
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string saved = oldTmp != nullptr ? oldTmp : "";
  setenv("TMPDIR", (dir.Path() / "tmp/").c_str(), 1);
  EXPECT_EQ(dos::RunProgram(dir.Dos() + "\\ENGINE", "@" + dir.Dos() + "\\DOOM\\DOOMREP.TXT"), 0);
  if (oldTmp != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }

  const std::string copy = (dir.Path() / "tmp" / "quarvel-response-").string();
  const std::string recorded = dir.Read("out");
  EXPECT_EQ(recorded.rfind("@" + copy, 0), 0u) << recorded;
  EXPECT_NE(recorded.find("\n-file\n" + (dir.Path() / "doom" / "doomrep.txt").string() +
                          "\n-warp\n2\n5\n"),
            std::string::npos)
      << recorded;
  EXPECT_TRUE(fs::is_empty(dir.Path() / "tmp"));
}

// DOS text is CP437, host text UTF-8: a number to dial with 84h (a umlaut)
// reaches a host program as UTF-8, in its arguments and in a response file.
TEST(ResponseCopy, Cp437TextReachesHostProgramsAsUtf8) {
  test::ResetAll();
  test::TempDir dir;
  dir.Write("doomrep.txt", "-dial \r\n555\x84\r\n-file \r\n" + dir.Dos() + "\\DOOMREP.TXT");
  const fs::path out = dir.Path() / "out";
  test::WriteStandIn(dir.Path() / "engine", "printf '%s\\n' \"$2\" > '" + out.string() +
                                                "'; cat \"${1#@}\" >> '" + out.string() + "'");
  EXPECT_EQ(
      dos::RunProgram(dir.Dos() + "\\ENGINE", "@" + dir.Dos() + "\\DOOMREP.TXT caf\x82\x9A\xB0"),
      0);
  EXPECT_EQ(dir.Read("out"), "caf\xC3\xA9\xC3\x9C\xE2\x96\x91\n-dial\n555\xC3\xA4\n-file\n" +
                                 (dir.Path() / "doomrep.txt").string() + "\n");
}

}  // namespace
