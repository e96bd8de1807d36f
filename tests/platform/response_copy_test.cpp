// A response file handed to a host program reaches it as a translated copy
// in the temporary directory, removed once the program has ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/exec.h"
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

}  // namespace
