// Folders typed by the player, as the full DOS paths the settings keep.
#include "platform/host/typed_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/drive_table.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"

namespace {

TEST(TypedPath, HostAndDosFormsBecomeFullDosPaths) {
  test::ResetAll();
  const test::TempDir dir;
  dir.Write("Long Folder Name/x", "");
  dir.Write("start/x", "");
  dir.Write("dos/x", "");
  ASSERT_EQ(dos::ChangeDir(dir.Dos() + "\\DOS"), 0);
  // The program runs in DOS\; the player started it in start/.
  dos::SetHostStartDirectory((dir.Path() / "start").string());
  const std::string host = dir.Path().string();
  const struct {
    std::string typed;
    std::string dos;
  } cases[] = {
      {"D:\\GAMES\\", "D:\\GAMES\\"},  // a full DOS path stays as typed
      {"\\GAMES", "C:\\GAMES"},
      {host + "/LONG FOLDER NAME", dir.Dos() + "\\LONGFO~1"},  // the line editor types capitals
      {host + "/long folder name/", dir.Dos() + "\\LONGFO~1"},
      {"./PWADS", dir.Dos() + "\\START\\PWADS"},  // from where the player started
      {"..", dir.Dos()},
      {"WADS\\NEW", dir.Dos() + "\\START\\WADS\\NEW"},
      {"/", "C:\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(dos::FullPathOfTyped(c.typed), c.dos);
  }
  EXPECT_EQ(dos::FullPathOfTyped(""), "");
  dos::SetHostStartDirectory({});
  EXPECT_EQ(dos::FullPathOfTyped("."), dir.Dos() + "\\DOS");
}

}  // namespace
