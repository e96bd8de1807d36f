// Every whole file the program writes survives a full disk: the old file is
// kept whole, DOOMTMP.BAT too (that the failed run starts no game is the
// cycle's part), and nothing is left beside it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "catalog/wad_info.h"
#include "common/settings.h"
#include "output/launch_batch.h"
#include "output/response_file.h"
#include "setup/driver_batch.h"
#include "support/harness.h"
#include "support/write_faults.h"
#include "ui/color_editor.h"

namespace {

struct WriterCase {
  const char* name;
  const char* file;  // the host name written
  rlim_t room;       // bytes the disk takes before it is full
  std::function<void()> write;
};

const std::string OldBatch = "echo off\r\ndoom -warp 1 1\r\n";

TEST(WholeFileWrites, AFullDiskKeepsTheOldFileAndTheLastLaunch) {
  const std::string old(3 * WadInfoRecordSize + 5, 'x');  // also a damaged QUARVEL.WDI
  const WriterCase cases[] = {
      {"colours", "quarvel.clr", 4, SaveColorFile},
      {"driver batch", "doomrun.bat", 40, [] { WriteDriverBatch(DriverBatchForm::Reloading); }},
      {"launch batch", "doomtmp.bat", 40, WriteLaunchBatch},
      {"response file", "doomrep.txt", 10,
       [] { MoveSwitchesToResponseFile("doom -file C:\\A.WAD -skill 3"); }},
      {"wad information repair", "quarvel.wdi", WadInfoRecordSize, [] { ReadWadInfo("C:\\WADS"); }},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    test::TempDir dir;
    Settings.HomeDir = dir.Dos();
    Settings.DoomDir = dir.Dos();
    dir.Write(c.file, old);
    if (std::string(c.file) != "doomtmp.bat") dir.Write("doomtmp.bat", OldBatch);
    int code = 0;
    {
      test::FullDisk full(c.room);
      code = test::Run(c.write);
    }
    EXPECT_EQ(code, 101);
    EXPECT_EQ(test::Entries(dir.Path()), (std::set<std::string>{c.file, "doomtmp.bat"}));
    EXPECT_EQ(dir.Read(c.file), old);
    if (std::string(c.file) != "doomtmp.bat") {
      EXPECT_EQ(dir.Read("doomtmp.bat"), OldBatch);
    }
  }
}

}  // namespace
