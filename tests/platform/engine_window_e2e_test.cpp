// Without a graphical display a host engine is not started, whether it
// stands for DOOM, DOOM II or plays a network game; other host programs
// are, and a display, a video driver the user named or host.ini's
// [display] lets an engine start.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/host_config_file.h"
#include "platform/dos/drive_table.h"
#include "platform/host/host_config.h"
#include "platform/process/engine_window.h"
#include "platform/shell/command_interpreter.h"
#include "support/harness.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

// What tells SDL where to draw; none of it is set during a test.
constexpr std::array<const char*, 5> DisplayVariables{
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"};

class EngineWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    for (std::size_t i = 0; i < DisplayVariables.size(); ++i) {
      if (const char* value = std::getenv(DisplayVariables[i])) saved_[i] = value;
      unsetenv(DisplayVariables[i]);
    }
    for (const char* program : {"chocolate-doom", "dehacked"}) {
      test::WriteStandIn(dir_.Path() / "bin" / program,
                         "echo " + std::string(program) + " >> '" + Log().string() + "'");
    }
    fs::create_directories(dir_.Path() / "doom");
  }
  void TearDown() override {
    for (std::size_t i = 0; i < DisplayVariables.size(); ++i) {
      if (saved_[i]) setenv(DisplayVariables[i], saved_[i]->c_str(), 1);
    }
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  [[nodiscard]] fs::path Log() const { return dir_.Path() / "ran"; }
  // host.ini with the engine as doom and doom2, and these lines.
  void Configure(const std::string& lines) const {
    fs::remove(Log());
    const std::string engine = (dir_.Path() / "bin" / "chocolate-doom").string();
    dir_.Write("config/quarvel/host.ini",
               "[commands]\ndoom = " + engine + " -iwad f1.wad\ndoom2 = " + engine +
                   "\ndehacked = " + (dir_.Path() / "bin" / "dehacked").string() +
                   "\n[network]\nrole = host\n" + lines);
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
    ASSERT_EQ(dos::ChangeDir(dir_.Dos() + "\\DOOM"), 0);
  }
  test::TempDir dir_;
  std::array<std::optional<std::string>, DisplayVariables.size()> saved_;
};

TEST_F(EngineWindow, NoEngineStartsWithoutADisplay) {
  const struct {
    const char* variable;  // set for the case, or nullptr
    const char* value;
    const char* hostIni;
    const char* typed;
    const char* runs;  // nullptr: nothing starts
  } cases[] = {
      {nullptr, "", "", "doom -episode 1 -skill 4", nullptr},
      {nullptr, "", "", "doom2 -warp 3", nullptr},
      {nullptr, "", "", "ipxsetup -port 0 -nodes 2 -episode 1 -skill 4", nullptr},
      {"DISPLAY", "", "", "doom -episode 1", nullptr},
      {nullptr, "", "", "dehacked -load x.deh", "dehacked"},
      {nullptr, "", "[display]\nengines = always\n", "doom -episode 1", "chocolate-doom"},
      {nullptr, "", "[display]\nengines = always\n", "sersetup -com1 -answer", "chocolate-doom"},
      {"DISPLAY", ":0", "", "doom -episode 1", "chocolate-doom"},
      {"WAYLAND_DISPLAY", "wayland-0", "", "doom2 -warp 3", "chocolate-doom"},
      {"SDL_VIDEODRIVER", "dummy", "", "doom -episode 1", "chocolate-doom"},
      {"SDL_VIDEO_DRIVER", "kmsdrm", "", "doom -episode 1", "chocolate-doom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + (c.variable != nullptr ? c.variable : ""));
    test::ResetAll();
    Configure(c.hostIni);
    if (c.variable != nullptr) setenv(c.variable, c.value, 1);
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    if (c.variable != nullptr) unsetenv(c.variable);
    if (c.runs != nullptr) {
      EXPECT_EQ(dir_.Read("ran"), std::string(c.runs) + "\n");
      EXPECT_EQ(interpreter.ErrorLevel(), 0);
      continue;
    }
    EXPECT_FALSE(fs::exists(Log()));
    EXPECT_TRUE(test::ScreenShows(
        "chocolate-doom not started: no graphical display (no DISPLAY, WAYLAND_DISPLAY)."))
        << test::Screen();
    // A network game is neither hosted nor looked for.
    EXPECT_FALSE(test::ScreenShows("Hosting")) << test::Screen();
    EXPECT_EQ(interpreter.ErrorLevel(), dos::EngineNotStarted);
  }
}

// The engine Quarvel found by itself is held back the same way.
TEST_F(EngineWindow, ADiscoveredEngineToo) {
  dos::SetFoundGameCommand(
      "doom", {(dir_.Path() / "bin" / "chocolate-doom").string(), false, "/wads/freedoom1.wad"});
  ASSERT_EQ(dos::ChangeDir(dir_.Dos() + "\\DOOM"), 0);
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("doom -episode 1 -skill 4");
  EXPECT_FALSE(fs::exists(Log()));
  EXPECT_TRUE(test::ScreenShows("chocolate-doom not started")) << test::Screen();
}

}  // namespace
