// QUARVEL.CFG: the record's layout, the reader's limits and a safe rewrite.

#include "setup/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/settings.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/terminal/headless_backend.h"
#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/write_faults.h"
#include "ui/color_scheme.h"

namespace {

// The string must hold at least ConfigRecordSize bytes, as copy_n does not check its length.
ConfigRecord RecordOf(const std::string& bytes) {
  ConfigRecord record;
  std::copy_n(bytes.begin(), ConfigRecordSize, record.Bytes.begin());
  return record;
}

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    std::filesystem::create_directory(dir.Path() / "prog");
    std::filesystem::create_directory(dir.Path() / "elsewhere");
    // The working directory differs from the program's folder, so a file written relative to the
    // wrong one shows up.
    std::filesystem::current_path(dir.Path() / "elsewhere");
  }
  // Runs WriteConfigFile as a program started from prog/, since the file belongs beside the
  // program. The tests expect -1 when the write completes and 101 when the disk is full.
  int Write() {
    return test::Run([this] {
      dos::SetProgramArguments(dos::DosPathOf((dir.Path() / "prog" / "quarvel").string()), {});
      WriteConfigFile();
    });
  }
  test::TempDir dir;
};

// A text field is a length byte followed by its characters, so 20 characters take 21 bytes and 45
// take 46. The offsets follow from that: the nine numbers start at 70, the nine names at 70 + 9 *
// 21 = 259, DoomDir at 259 + 189 = 448 and the version word at 448 + 46 = 494.
TEST_F(ConfigFileTest, EveryFieldLandsAtItsOffset) {
  ProgramSettings& s = Settings;
  s.NetworkType = 0x0104;  // only the low byte is kept
  s.ComPort = 4;
  s.IpxPort = "123456789012345678901";  // 21 characters
  s.CallWaiting = 2;
  s.WadDir = std::string(50, 'W');
  for (std::size_t i = 1; i <= 9; ++i) {
    s.PhoneBook[i].Number = "555-000" + std::to_string(i);
    s.PhoneBook[i].Name = "Name " + std::to_string(i);
  }
  s.DoomDir = "C:\\GAMES\\DOOM";
  s.DoomVersion = -2;
  s.HasFullEpisodes = true;
  s.ReloadMode = 2;
  s.DehDir = "C:\\DEH";
  s.DriveMask = {0x000D, 0x0081};
  for (std::size_t slot = 1; slot <= 9; ++slot)
    ColorScheme.Slot[slot] = static_cast<std::uint8_t>(0xA0 + slot);
  s.IsDoom2 = true;

  EXPECT_EQ(Write(), -1);
  ASSERT_TRUE(dir.Exists("prog/quarvel.cfg"));
  EXPECT_FALSE(dir.Exists("elsewhere/quarvel.cfg"));
  // The new file is the sole entry, so no temporary file stays behind.
  EXPECT_EQ(test::Entries(dir.Path() / "prog"), (std::set<std::string>{"quarvel.cfg"}));
  const std::string cfg = dir.Read("prog/quarvel.cfg");
  ASSERT_EQ(cfg.size(), 558u);
  auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(cfg[at]); };
  EXPECT_EQ(byte(0), 4);
  EXPECT_EQ(byte(1), 4);
  EXPECT_EQ(test::TextAt(cfg, 2), "12345678901234567890");
  EXPECT_EQ(byte(23), 2);
  EXPECT_EQ(test::TextAt(cfg, 24), std::string(45, 'W'));
  for (std::size_t i = 1; i <= 9; ++i) {
    EXPECT_EQ(test::TextAt(cfg, 70 + 21 * (i - 1)), "555-000" + std::to_string(i));
    EXPECT_EQ(test::TextAt(cfg, 259 + 21 * (i - 1)), "Name " + std::to_string(i));
  }
  EXPECT_EQ(test::TextAt(cfg, 448), "C:\\GAMES\\DOOM");
  // Words are stored low byte first: -2 is 0xFFFE, hence FE then FF.
  EXPECT_EQ(byte(494), 0xFE);
  EXPECT_EQ(byte(495), 0xFF);
  EXPECT_EQ(byte(496), 1);
  EXPECT_EQ(byte(497), 2);
  EXPECT_EQ(test::TextAt(cfg, 498), "C:\\DEH");
  EXPECT_EQ(byte(544), 0x0D);
  EXPECT_EQ(byte(545), 0x00);
  EXPECT_EQ(byte(546), 0x81);
  EXPECT_EQ(byte(547), 0x00);
  for (std::size_t slot = 1; slot <= 9; ++slot) EXPECT_EQ(byte(547 + slot), 0xA0 + slot);
  EXPECT_EQ(byte(557), 1);
}

TEST_F(ConfigFileTest, ReadBackGivesThePhoneBookEntriesInOrder) {
  std::string cfg = test::ValidConfig();
  for (std::size_t i = 1; i <= 9; ++i) {
    test::PutText(cfg, 70 + 21 * (i - 1), "N" + std::to_string(i));
    test::PutText(cfg, 259 + 21 * (i - 1), "Who " + std::to_string(i));
  }
  ASSERT_TRUE(CopyConfigRecord(RecordOf(cfg)));
  for (std::size_t i = 1; i <= 9; ++i) {
    EXPECT_EQ(Settings.PhoneBook[i].Number.View(), "N" + std::to_string(i));
    EXPECT_EQ(Settings.PhoneBook[i].Name.View(), "Who " + std::to_string(i));
  }
  // Building a record from the settings just read must give back the same bytes, including those
  // behind the short texts.
  EXPECT_EQ(BuildConfigRecord().Bytes, RecordOf(cfg).Bytes);
}

TEST_F(ConfigFileTest, LengthBytesAreCutToTheirFields) {
  std::string cfg = test::ValidConfig();
  for (std::size_t at : {2, 24, 448, 498}) test::PutByte(cfg, at, 255);
  // Numbers and names are adjacent tables with the same 21-byte step, so 18 steps from 70 reach
  // the length bytes of both.
  for (std::size_t i = 0; i < 18; ++i) test::PutByte(cfg, 70 + 21 * i, 255);
  ASSERT_TRUE(CopyConfigRecord(RecordOf(cfg)));
  EXPECT_EQ(Settings.IpxPort.Length(), 20u);
  EXPECT_EQ(Settings.WadDir.Length(), 45u);
  EXPECT_EQ(Settings.DoomDir.Length(), 45u);
  EXPECT_EQ(Settings.DehDir.Length(), 45u);
  EXPECT_EQ(Settings.PhoneBook[1].Number.Length(), 20u);
  EXPECT_EQ(Settings.PhoneBook[9].Name.Length(), 20u);
  // The DEH directory is the last text: its 45 characters end inside the record.
  EXPECT_EQ(Settings.DehDir.View(), cfg.substr(499, 45));
}

// The copy runs from the end of the record towards its start, storing each value before checking
// it. The bad version 4 is therefore kept, fields at higher offsets are already replaced and
// DoomDir at 448 is untouched. After a false result Settings holds a mixture of old and new
// values.
TEST_F(ConfigFileTest, AnOutOfRangeValueStopsTheCopyThere) {
  std::string cfg = test::ValidConfig();
  test::PutByte(cfg, 557, 1);              // IsDoom2, copied before the check
  test::PutText(cfg, 498, "C:\\DEH");      // DehDir, before
  test::PutWord(cfg, 494, 4);              // DoomVersion out of range
  test::PutText(cfg, 448, "C:\\NEWDOOM");  // DoomDir, after
  Settings.DoomDir = "C:\\OLD";
  EXPECT_FALSE(CopyConfigRecord(RecordOf(cfg)));
  EXPECT_TRUE(Settings.IsDoom2);
  EXPECT_EQ(Settings.DehDir.View(), "C:\\DEH");
  EXPECT_EQ(Settings.DoomVersion, 4);
  EXPECT_EQ(Settings.DoomDir.View(), "C:\\OLD");
  EXPECT_EQ(Settings.WadDir.View(), "FiRsT");
}

TEST_F(ConfigFileTest, ReplacesTheOldFileWhenTheNewOneIsComplete) {
  dir.Write("prog/quarvel.cfg", "old");
  Settings.DoomDir = "C:\\D";
  EXPECT_EQ(Write(), -1);
  const std::string cfg = dir.Read("prog/quarvel.cfg");
  ASSERT_EQ(cfg.size(), 558u);
  EXPECT_EQ(test::TextAt(cfg, 448), "C:\\D");
  EXPECT_EQ(test::Entries(dir.Path() / "prog"), (std::set<std::string>{"quarvel.cfg"}));
}

TEST_F(ConfigFileTest, AFullDiskKeepsThePreviousFile) {
  dir.Write("prog/quarvel.cfg", test::ValidConfig());
  int code = 0;
  {
    // The fault is confined to this block, so the checks below read the folder without it.
    test::FullDisk full(100);
    code = Write();
  }
  EXPECT_EQ(code, 101);
  EXPECT_EQ(dir.Read("prog/quarvel.cfg"), test::ValidConfig());
  EXPECT_EQ(test::Entries(dir.Path() / "prog"), (std::set<std::string>{"quarvel.cfg"}));
}

// Phone numbers stay private, a link stays a link, and a planted quarvel.new
// catches nothing.
TEST_F(ConfigFileTest, ALinkedPrivateConfigurationIsRewrittenInItsPlace) {
  namespace fs = std::filesystem;
  fs::create_directory(dir.Path() / "dotfiles");
  dir.Write("dotfiles/quarvel.cfg", test::ValidConfig());
  // The replacement has to carry these permissions over; a newly created file would get its mode
  // from the umask instead.
  chmod((dir.Path() / "dotfiles" / "quarvel.cfg").c_str(), 0600);
  fs::create_symlink(dir.Path() / "dotfiles" / "quarvel.cfg", dir.Path() / "prog" / "quarvel.cfg");
  dir.Write("victim", "victim");
  // Opening quarvel.new for writing would follow this link and overwrite victim.
  fs::create_symlink(dir.Path() / "victim", dir.Path() / "prog" / "quarvel.new");
  Settings.DoomDir = "C:\\D";
  EXPECT_EQ(Write(), -1);
  // Renaming a new file onto prog/quarvel.cfg would replace the link itself, so the new content
  // has to arrive at the link's target.
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "prog" / "quarvel.cfg"));
  const std::string cfg = dir.Read("dotfiles/quarvel.cfg");
  ASSERT_EQ(cfg.size(), 558u);
  EXPECT_EQ(test::TextAt(cfg, 448), "C:\\D");
  struct stat st {};
  ASSERT_EQ(stat((dir.Path() / "dotfiles" / "quarvel.cfg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Read("victim"), "victim");
}

TEST_F(ConfigFileTest, ANewFileThatCannotBeCreatedIsReported) {
  // Two keys are queued and one must be left at the end: the error message waits for a single key.
  test::Type({{'a', 30}, {'b', 48}});
  const int code = test::Run([this] {
    // The folder gone/ is never created, so the new file can't be opened there.
    dos::SetProgramArguments(dos::DosPathOf((dir.Path() / "gone" / "quarvel").string()), {});
    WriteConfigFile();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(test::Text(1, 1, 26), "Can't rewrite quarvel.CFG ");
  // The file and the reason are named too.
  EXPECT_TRUE(test::ScreenShows("(" + dir.Dos() + "\\GONE\\QUARVEL.CFG: Path not found)"))
      << test::Screen();
  EXPECT_EQ(dos::ScriptKeysLeft(), 1);
}

}  // namespace
