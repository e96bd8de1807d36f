// A waiting menu: wake-ups per glow step and the share of a core it uses,
// next to `dialog --menu` waiting in the same kind of terminal (a
// pseudo-terminal of 80 x 25), measured in the same run.
//
//   bench_idle_wait [path of quarvel]   (default: the quarvel built beside bench/)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "peer.h"
#include "setups.h"

namespace {

namespace fs = std::filesystem;

constexpr int SecondsMeasured = 5;

struct Waiting {
  double wakeUpsPerSecond = 0;
  double corePercent = 0;
  double burstsPerSecond = 0;  // screen updates: glow steps
  bool ran = false;
};

long ProcNumber(pid_t pid, const std::string& file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string word;
  while (in >> word) {
    if (word == key) {
      long value = 0;
      in >> value;
      return value;
    }
  }
  return -1;
}

// CPU time used so far, in nanoseconds (the scheduler's own count).
double CpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  in >> ns;
  return ns;
}

// Reads what the terminal got for `ms`; the number of separate bursts.
int Drain(int master, int ms) {
  int bursts = 0;
  const auto until = bench::Clock::now() + std::chrono::milliseconds(ms);
  char buffer[8192];
  bool inBurst = false;
  while (bench::Clock::now() < until) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 5) > 0) {
      if (read(master, buffer, sizeof buffer) <= 0) break;
      if (!inBurst) ++bursts;
      inBurst = true;
    } else {
      inBurst = false;
    }
  }
  return bursts;
}

// Runs argv on a pseudo-terminal, lets it settle, then measures it waiting.
Waiting MeasureWaiting(const std::vector<std::string>& argv, const std::string& dir) {
  Waiting result;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return result;
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  Drain(master, 1000);
  const long wakeStart = ProcNumber(pid, "status", "voluntary_ctxt_switches:");
  const double cpuStart = CpuNs(pid);
  const int bursts = Drain(master, SecondsMeasured * 1000);
  const long wakeEnd = ProcNumber(pid, "status", "voluntary_ctxt_switches:");
  const double cpuEnd = CpuNs(pid);
  result.ran = wakeStart >= 0 && wakeEnd >= 0 && cpuStart >= 0;
  result.wakeUpsPerSecond = static_cast<double>(wakeEnd - wakeStart) / SecondsMeasured;
  result.corePercent = 100.0 * (cpuEnd - cpuStart) / 1e9 / SecondsMeasured;
  result.burstsPerSecond = static_cast<double>(bursts) / SecondsMeasured;
  kill(pid, SIGTERM);
  Drain(master, 100);
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path self = fs::canonical("/proc/self/exe");
  const std::string quarvel =
      argc > 1 ? std::string(argv[1]) : (self.parent_path().parent_path() / "quarvel").string();
  const fs::path dir =
      fs::temp_directory_path() / ("quarvel-bench-idle-" + std::to_string(getpid()));
  fs::create_directories(dir);
  bench::WriteConfig(dir, bench::DosFolder(dir));

  const Waiting ours = MeasureWaiting({quarvel, "STARTUP"}, dir.string());
  if (!ours.ran) {
    std::printf("waiting menu: could not be measured\n");
    fs::remove_all(dir);
    return 1;
  }
  const double steps = ours.burstsPerSecond;
  std::printf(
      "waiting menu (%s): %.1f wake-ups/s, %.1f glow steps/s: %.2f wake-ups per glow step "
      "(goal <= about 2); %.3f%% of a core (goal < 0.3%%)\n",
      quarvel.c_str(), ours.wakeUpsPerSecond, steps,
      steps > 0 ? ours.wakeUpsPerSecond / steps : 0.0, ours.corePercent);
  if (bench::HaveProgram("dialog")) {
    const Waiting peer = MeasureWaiting(
        {"dialog", "--menu", "Play by yourself", "12", "40", "3", "1", "Play by yourself", "2",
         "Play by yourself with Respawn", "3", "Replay last options"},
        dir.string());
    // dialog sleeps until a key: a ratio to its 0 would say nothing.
    std::printf("peer, dialog --menu waiting: %.1f wake-ups/s, %.3f%% of a core\n",
                peer.wakeUpsPerSecond, peer.corePercent);
  } else {
    std::printf("(no dialog here to compare with)\n");
  }
  fs::remove_all(dir);
  return 0;
}
