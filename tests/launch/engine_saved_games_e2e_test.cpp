// Saved games made by the real engines (Debian's chocolate-doom, crispy-doom,
// woof and dsda-doom on Freedoom's IWADs, headless, the save typed into the
// engine's own menu) are listed by the slot question with their
// descriptions, for DOOM and DOOM II in one folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/host_config_file.h"
#include "common/settings.h"
#include "launch/saved_games.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "support/harness.h"
#include "support/host_tools.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

const char* const Doom = "/usr/share/games/doom/freedoom1.wad";
const char* const Doom2 = "/usr/share/games/doom/freedoom2.wad";

struct Engine {
  const char* program;
  // Where it keeps slot 1 of DOOM and slot 3 of DOOM II, below the test's
  // home: measured by hand, written out here so the test does not take them
  // from the code it tests.
  const char* doomSave;
  const char* doom2Save;
};
constexpr Engine Engines[] = {
    {"chocolate-doom", "data/chocolate-doom/savegames/freedoom1.wad/doomsav1.dsg",
     "data/chocolate-doom/savegames/freedoom2.wad/doomsav3.dsg"},
    {"crispy-doom", "data/crispy-doom/savegames/freedoom1.wad/doomsav1.dsg",
     "data/crispy-doom/savegames/freedoom2.wad/doomsav3.dsg"},
    {"woof", "data/woof/woofsav1.dsg", "data/woof/woofsav3.dsg"},
    {"dsda-doom", ".dsda-doom/dsda_doom_data/freedoom1/dsda-doom-savegame1.dsg",
     ".dsda-doom/dsda_doom_data/freedoom2/dsda-doom-savegame3.dsg"},
};

// The keys that save the game in slot `slot` under `description` (no
// blanks): the save menu, the slot, the engine's own suggestion rubbed out.
std::string SaveKeys(int slot, const std::string& description) {
  std::string keys = "2500 F2 400";
  for (int i = 0; i < slot; ++i) keys += " Down";
  keys += " 300 Return 300";
  for (int i = 0; i < 24; ++i) keys += " Backspace";
  return keys + " '" + description + " 200 Return";
}

// Starts the engine with the keys of `keys`, its lines going to `log`.
pid_t StartEngine(const std::string& engine, const std::vector<std::string>& arguments,
                  const std::string& keys, const fs::path& log) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("LD_PRELOAD", SDL_KEY_SCRIPT_LIBRARY, 1);
  setenv("SDL_KEY_SCRIPT", keys.c_str(), 1);
  if (freopen(log.c_str(), "w", stdout) == nullptr || dup2(fileno(stdout), 2) < 0) _exit(127);
  std::vector<char*> argv{const_cast<char*>(engine.c_str())};
  for (const auto& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(engine.c_str(), argv.data());
  _exit(127);
}

// Waits until the engine has saved (or has ended, or a minute has gone),
// then ends it. True when the save is there.
bool AwaitSave(pid_t pid, const fs::path& save) {
  bool saved = false;
  bool ended = false;
  for (int tenth = 0; tenth < 600 && !saved && !ended; ++tenth) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ended = waitpid(pid, nullptr, WNOHANG) == pid;
    saved = fs::exists(save) && fs::file_size(save) > 64;
  }
  if (ended) return fs::exists(save);
  // The engine writes a save in one go; a moment more lets it close the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return saved;
}

class EngineSavedGames : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    engine_ = test::FindProgram(GetParam().program);
    if (engine_.empty() || !fs::exists(Doom) || !fs::exists(Doom2)) {
      GTEST_SKIP() << GetParam().program << " or Freedoom missing";
    }
    test::ResetAll();
  }
  void TearDown() override { dos::ResetHostConfig(); }

  std::string engine_;
  test::TempDir dir_;
  test::ScopedEnv home_{"HOME", dir_.Path().string()};
  test::ScopedEnv data_{"XDG_DATA_HOME", (dir_.Path() / "data").string()};
};

TEST_P(EngineSavedGames, TheSlotQuestionListsTheEnginesSavesOfBothGames) {
  const Engine& e = GetParam();
  // Two engines that start at once on a first run race to make their data
  // folder, and dsda-doom gives up when the other made it first: the folders
  // are there, as after any earlier run.
  for (const char* folder : {".dsda-doom/dsda_doom_data", "data"}) {
    fs::create_directories(dir_.Path() / folder);
  }
  // Both games at once, each in a slot of its own.
  const pid_t doom =
      StartEngine(engine_, {"-iwad", Doom, "-warp", "1", "3", "-skill", "3", "-nosound"},
                  SaveKeys(1, "Quarvel_E1M3"), dir_.Path() / "doom.log");
  const pid_t doom2 =
      StartEngine(engine_, {"-iwad", Doom2, "-warp", "7", "-skill", "4", "-nosound"},
                  SaveKeys(3, "Quarvel_MAP07"), dir_.Path() / "doom2.log");
  const bool doomSaved = AwaitSave(doom, dir_.Path() / e.doomSave);
  const bool doom2Saved = AwaitSave(doom2, dir_.Path() / e.doom2Save);
  ASSERT_TRUE(doomSaved) << dir_.Read("doom.log");
  ASSERT_TRUE(doom2Saved) << dir_.Read("doom2.log");

  // A DOOM folder of both games, as Quarvel's own.
  for (const char* file : {"DOOM.EXE", "DOOM2.EXE", "DOOM.WAD", "DOOM2.WAD"}) {
    dir_.Write("doom/" + std::string(file), "");
  }
  dir_.Write("config/quarvel/host.ini", "[commands]\ndoom = " + engine_ + " -iwad " + Doom +
                                            "\ndoom2 = " + engine_ + " -iwad " + Doom2 + "\n");
  const test::ScopedEnv config("XDG_CONFIG_HOME", (dir_.Path() / "config").string());
  ASSERT_EQ(dos::LoadHostConfig(), "");
  Settings.DoomDir = dos::DosPathOf((dir_.Path() / "doom").string());
  EXPECT_EQ(SavedGameItem(0), "EMPTY SLOT");
  EXPECT_EQ(SavedGameItem(1), "Save Game : QUARVEL E1M3");
  EXPECT_EQ(SavedGameItem(3), "Save Game : QUARVEL MAP07");
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineSavedGames, ::testing::ValuesIn(Engines),
                         [](const auto& info) {
                           std::string name = info.param.program;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
