#pragma once
// What every benchmark shares: a figure is shown next to a peer (another
// program doing the same job, or the same job in an easy setting) measured
// in the same run, as a ratio with the goal it should meet. Medians of a few
// rounds, so one slow round does not decide.
//
//   const double ours = bench::MedianMs(9, [&] { ListIt(); });
//   const double peer = bench::ShellMedianMs(9, "ls -1 " + dir + " | sort");
//   bench::PrintRatio("list 10000 files", ours, "ls -1 | sort", peer, 1.5);

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Median wall time of `rounds` calls of `job`, in milliseconds.
template <class Job>
double MedianMs(int rounds, Job&& job) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    job();
    times.push_back(MsSince(start));
  }
  return Median(times);
}

// One run of a child process: its wall time, the CPU it used, how often it
// gave up the processor (sleeps: wake-ups) and its exit status.
struct ChildRun {
  double wallMs = 0;
  double cpuMs = 0;
  long wakeUps = 0;
  int exitCode = -1;
};

// Runs `argv` with `input` as its standard input and its output thrown away,
// in the working directory `dir` (the current one when empty).
inline ChildRun RunChild(const std::vector<std::string>& argv, const std::string& input = {},
                         const std::string& dir = {}) {
  ChildRun run;
  int in[2];
  if (pipe(in) != 0) return run;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    close(in[0]);
    close(in[1]);
    if (FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), STDOUT_FILENO);
      dup2(fileno(null), STDERR_FILENO);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  if (pid < 0) {
    close(in[1]);
    return run;
  }
  if (!input.empty()) {
    [[maybe_unused]] const ssize_t n = write(in[1], input.data(), input.size());
  }
  close(in[1]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallMs = MsSince(start);
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.wakeUps = usage.ru_nvcsw;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Median wall time of a child process over `rounds` runs.
inline double ChildMedianMs(int rounds, const std::vector<std::string>& argv,
                            const std::string& input = {}, const std::string& dir = {}) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) times.push_back(RunChild(argv, input, dir).wallMs);
  return Median(times);
}

// Median wall time of a shell command line (sh -c), in the C locale.
inline double ShellMedianMs(int rounds, const std::string& command) {
  return ChildMedianMs(rounds, {"sh", "-c", "LC_ALL=C; export LC_ALL; " + command});
}

// True when `program` is found along PATH.
inline bool HaveProgram(const std::string& program) {
  return RunChild({"sh", "-c", "command -v " + program}).exitCode == 0;
}

// "what: 12.3 ms = 1.10 x peer (11.2 ms); goal <= 1.50 x". A goal of 0 prints none.
inline void PrintRatio(const std::string& what, double ours, const std::string& peer,
                       double peerValue, double goal, const char* unit = "ms") {
  const double ratio = peerValue > 0 ? ours / peerValue : 0;
  std::printf("%s: %.2f %s = %.2f x %s (%.2f %s)", what.c_str(), ours, unit, ratio, peer.c_str(),
              peerValue, unit);
  if (goal > 0) std::printf("; goal <= %.2f x%s", goal, ratio <= goal ? "" : "  MISSED");
  std::printf("\n");
  std::fflush(stdout);
}

// Creates the empty file `dir`/`name` (quicker than a stream, and nothing to
// write back to the disk, so big folders come and go fast).
inline void MakeEmptyFile(const std::string& dir, const std::string& name) {
  const int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
}

// When a peer program is missing, its figures are shown without a ratio.
inline void PrintWithoutPeer(const std::string& what, double ours, const std::string& peer,
                             const char* unit = "ms") {
  std::printf("%s: %.2f %s (no %s here to compare with)\n", what.c_str(), ours, unit, peer.c_str());
  std::fflush(stdout);
}

}  // namespace bench
