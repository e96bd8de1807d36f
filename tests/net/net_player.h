#pragma once
// One player of a network game, set up as a user would: a directory of its
// own with QUARVEL.CFG and host.ini, a plain `quarvel` start in a tmux pane,
// Chocolate Doom headless. The engine's output is kept in the directory's
// "engine.out"; a time limit ends an engine the test forgets.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/config_bytes.h"
#include "support/host_tools.h"
#include "support/stand_in.h"
#include "support/tmux_pane.h"

namespace net_test {

namespace fs = std::filesystem;

inline const char* const Freedoom1 = "/usr/share/games/doom/freedoom1.wad";

// Chocolate Doom, Freedoom and tmux are all needed.
inline std::string MissingTools() {
  if (test::FindProgram("chocolate-doom").empty()) return "chocolate-doom is not installed";
  if (!fs::exists(Freedoom1)) return "freedoom is not installed";
  if (!test::HaveTmux()) return "tmux is not installed";
  return {};
}

// Chocolate Doom with Freedoom's DOOM as the game's command.
inline const std::string ChocolateHostIni =
    std::string("[commands]\ndoom = chocolate-doom -iwad ") + Freedoom1 + "\n";

// A port range of its own for each test run: tests run in parallel.
inline int FreshPortOffset() {
  std::random_device random;
  return 20000 + static_cast<int>(random() % 20000) / 8 * 8;
}

// QUARVEL.CFG: DOOM v1.666 in `doomDir`, load once, this network set-up.
inline std::string PlayerConfig(const std::string& doomDir, int networkType,
                                const std::string& ipxPort, const std::string& dialNumber = {}) {
  std::string cfg = test::ValidConfig();
  test::PutByte(cfg, 0, static_cast<std::uint8_t>(networkType));
  test::PutByte(cfg, 1, networkType == 3 ? 5 : 1);  // COM1 for serial games
  test::PutText(cfg, 2, ipxPort);
  test::PutText(cfg, 24, "");  // no WAD directory
  test::PutText(cfg, 448, doomDir);
  if (!dialNumber.empty()) {
    test::PutText(cfg, 70, dialNumber);  // phone book entry 1
    test::PutText(cfg, 259, "Next door");
  }
  return cfg;
}

class Player {
 public:
  // `prefix` goes in front of the start (for example "ip netns exec n1");
  // with `engineOnTerminal` the engine writes to the pane, not to engine.out.
  // The engine is the installed program of that name.
  explicit Player(const std::string& hostIni, const std::string& prefix = {},
                  bool engineOnTerminal = false, const std::string& engineName = "chocolate-doom") {
    std::random_device random;
    for (;;) {
      char name[16];
      std::snprintf(name, sizeof name, "QN%06X", static_cast<unsigned>(random() & 0xFFFFFF));
      dir_ = fs::temp_directory_path() / name;
      if (mkdir(dir_.c_str(), 0700) == 0) break;
    }
    prefix_ = prefix;
    engine_ = engineName;
    Write("config/quarvel/host.ini", hostIni);
    const std::string engine = test::FindProgram(engineName);
    test::WriteStandIn(dir_ / "bin" / engineName,
                       "echo $$ > '" + (dir_ / "engine.pid").string() + "'\nexec timeout -k 2 60 " +
                           "stdbuf -oL " + engine + " \"$@\"" +
                           (engineOnTerminal ? std::string()
                                             : " > '" + (dir_ / "engine.out").string() + "' 2>&1"));
  }
  ~Player() {
    StopEngine();
    pane_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // "C:\TMP\QN1A2B3C"
  [[nodiscard]] std::string Dos() const {
    std::string dos = "C:" + dir_.string();
    for (char& c : dos) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    return dos;
  }
  [[nodiscard]] const fs::path& Dir() const { return dir_; }

  // A plain start, as typed at a shell in the player's directory.
  void Start() {
    const std::string d = dir_.string();
    pane_ = std::make_unique<test::TmuxPane>(
        prefix_ + " env PATH='" + d + "/bin':\"$PATH\" HOME='" + d + "' XDG_CONFIG_HOME='" + d +
        "/config' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy sh -c \"cd '" + d + "' && exec " +
        QUARVEL_BINARY + "\"");
  }
  // Waits for the question, then sends the keys.
  void Answer(const std::string& question, const std::string& keys) const {
    ASSERT_TRUE(pane_->WaitFor(question)) << question << "\n" << pane_->Text();
    pane_->Keys(keys);
  }
  [[nodiscard]] const test::TmuxPane& Pane() const { return *pane_; }

  // Waits (up to 20 s) until the engine has printed this.
  bool EngineSays(const std::string& text) const {
    return test::TmuxPane::WaitUntil(
        [&] { return Read("engine.out").find(text) != std::string::npos; });
  }
  // The engine's own command line (/proc/<pid>/cmdline, blank-separated)
  // once it runs; empty when it has not started within 20 s.
  [[nodiscard]] std::string EngineCommandLine() const {
    std::string cmdline;
    test::TmuxPane::WaitUntil([&] {
      const int pid = std::atoi(Read("engine.pid").c_str());
      for (const pid_t engine : pid > 0 ? test::DescendantsOf(pid) : std::vector<pid_t>{}) {
        // Between its fork and its exec a child still shows its parent's line.
        if (test::CommandOf(engine) != engine_.substr(0, 15)) continue;
        std::ifstream in("/proc/" + std::to_string(engine) + "/cmdline");
        cmdline.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (char& c : cmdline) c = c == '\0' ? ' ' : c;
        while (!cmdline.empty() && cmdline.back() == ' ') cmdline.pop_back();
      }
      return !cmdline.empty();
    });
    return cmdline;
  }
  void StopEngine() const {
    const std::string pid = Read("engine.pid");
    if (!pid.empty() && std::atoi(pid.c_str()) > 0) kill(std::atoi(pid.c_str()), SIGTERM);
  }

 private:
  fs::path dir_;
  std::string prefix_;
  std::string engine_;
  std::unique_ptr<test::TmuxPane> pane_;
};

}  // namespace net_test
