// What a player waits for after the last answer: from the Enter on the skill
// question to the engine's start, on a terminal of 80 x 25, whole processes.
// The engine is a stand-in (the DOOM folder's DOOM.EXE, a shell script that
// prints a line); its own start, timed alone on the same terminal, and the
// pause the program makes before it starts an engine are taken off, so what
// is left is the launcher's own part: writing DOOMTMP.BAT, ending the
// STARTUP run, the batch files' lines and the engine's command found.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "peer.h"
#include "setups.h"

namespace {

namespace fs = std::filesystem;

constexpr int Rounds = 21;
// The pause before an engine starts, so the last screen can be seen.
constexpr double EnginePauseMs = 100;
// As measured when the issue was filed.
constexpr double GoalMs = 3.4;
const char* const Started = "ENGINE STARTED";

}  // namespace

int main() {
  char name[16];
  std::snprintf(name, sizeof name, "qvc%05x", static_cast<unsigned>(getpid()) & 0xFFFFF);
  const fs::path root = fs::path("/tmp") / name;
  fs::remove_all(root);
  const fs::path home = root / "home";
  fs::create_directories(home);
  const fs::path program = bench::InstallCopy(root / "bin");
  const fs::path doom = root / "doom";
  bench::MakeDoomFolder(doom);
  std::ofstream(doom / "DOOM.EXE") << "#!/bin/sh\nprintf '" << Started << "\\n'\n";
  const bench::Env env = bench::UserEnv(home, program.parent_path());

  bench::Terminal answers{80, 25, "Replay last options"};
  answers.answered = Started;
  answers.answers = {{"Replay last options", "\r"},
                     {"Which Episode do you want to play?", "\r"},
                     {"Map 9", "\r"},
                     {"Which skill level do you want to play?", "\r"}};
  const bench::Side cycle = bench::OnTerminal({program.string()}, doom.string(), env, answers);
  const bench::Side standIn =
      bench::OnTerminal({(doom / "DOOM.EXE").string()}, doom.string(), env, {80, 25, Started});
  const auto [ours, engine] = bench::Interleave(cycle, standIn, Rounds);
  if (ours.failures > 0 || engine.failures > 0) {
    std::printf("launch cycle: the engine never started (%d of %d runs)\n", ours.failures, Rounds);
    fs::remove_all(root);
    return 1;
  }
  const double overhead = ours.Median() - EnginePauseMs - engine.Median();
  const double least = bench::Min(ours.wall) - EnginePauseMs - bench::Min(engine.wall);
  std::printf(
      "from the last answer to the engine's start: %.2f ms (min %.2f) = the %.0f ms pause + "
      "%.2f ms (min %.2f) beyond it, the stand-in engine's own start (%.2f ms) taken off; goal "
      "<= %.1f ms%s\n",
      ours.Median(), bench::Min(ours.wall), EnginePauseMs, overhead, least, engine.Median(), GoalMs,
      overhead > GoalMs ? "  MISSED" : "");
  fs::remove_all(root);
  return 0;
}
