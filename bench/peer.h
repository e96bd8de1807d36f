#pragma once
// What every benchmark shares: a figure is a whole process timed against a
// whole process doing the same job (another program, or the same program in
// an easy setting), started the same way, in turns, many times. Both are
// printed as median and minimum, with the ratio and the goal it should meet.
//
//   bench::Command ours{{{self, "--child", "list", dir}}};
//   bench::Command peer{{{"ls", "-1", dir}, {"sort"}}};
//   bench::Compare("list 10000 files", ours, "ls -1 | sort", peer, 11, 1.5);
//
// Jobs that are not programs of their own run as a child mode of the
// benchmark's own executable (`self --child ...`), so they pay a process
// start as their peers do.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

inline double Min(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// The benchmark's own executable, for its child modes.
inline std::string Self() { return std::filesystem::canonical("/proc/self/exe").string(); }

using Argv = std::vector<std::string>;
using Env = std::vector<std::pair<std::string, std::string>>;

// A program, or a pipeline of programs (no shell between), with its working
// directory, environment changes and standard input. Standard output goes to
// /dev/null unless it runs on a terminal.
struct Command {
  std::vector<Argv> pipeline;
  std::string dir;
  Env env;
  std::string input;
};

// On a pseudo-terminal of `columns` x `rows`: the moment measured is the
// arrival of `until` in what the terminal got (the whole run when empty, or
// the last byte of the first burst when `until` is "*quiet*"); then the run
// is ended with SIGTERM and waited for. With `answers`, each one's keys are
// typed when its question has arrived (after `until`), and what is timed is
// from the last keys typed to the arrival of `answered`.
struct Answer {
  std::string question;
  std::string keys;
};
struct Terminal {
  Terminal() = default;
  Terminal(int columnsOf, int rowsOf, std::string untilText)
      : columns(columnsOf), rows(rowsOf), until(std::move(untilText)) {}
  int columns = 80;
  int rows = 25;
  std::string until;
  std::vector<Answer> answers;
  std::string answered;
};

// One run: wall time to the moment measured, CPU time, peak resident set of
// the largest process of the run (kilobytes) and the exit status.
struct Run {
  double wallMs = 0;
  double cpuMs = 0;
  double maxRssKb = 0;
  int exitCode = -1;
  bool seen = true;  // `until` arrived
};

namespace detail {

[[noreturn]] inline void Exec(const Argv& argv, const std::string& dir, const Env& env) {
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
  for (const auto& [name, value] : env) {
    if (name.front() == '-') {  // "-NAME": unset
      unsetenv(name.c_str() + 1);
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

inline void Account(Run& run, const rusage& usage) {
  run.cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.maxRssKb = std::max(run.maxRssKb, static_cast<double>(usage.ru_maxrss));
}

}  // namespace detail

// Runs the command (every stage of a pipeline) to its end.
inline Run RunCommand(const Command& command) {
  Run run;
  int in[2];
  if (pipe(in) != 0) return run;
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<pid_t> pids;
  const auto start = Clock::now();
  int previous = in[0];
  for (std::size_t i = 0; i < command.pipeline.size(); ++i) {
    const bool last = i + 1 == command.pipeline.size();
    int out[2] = {-1, -1};
    if (!last && pipe(out) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(previous, STDIN_FILENO);
      dup2(last ? null : out[1], STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      close(in[1]);
      if (!last) close(out[0]);
      detail::Exec(command.pipeline[i], command.dir, command.env);
    }
    close(previous);
    if (!last) close(out[1]);
    previous = out[0];
    if (pid > 0) pids.push_back(pid);
  }
  if (!command.input.empty()) {
    [[maybe_unused]] const ssize_t n = write(in[1], command.input.data(), command.input.size());
  }
  close(in[1]);
  for (const pid_t pid : pids) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    detail::Account(run, usage);
    if (pid == pids.back()) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.wallMs = MsSince(start);
  close(null);
  return run;
}

// Runs a single program on a pseudo-terminal (see Terminal).
inline Run RunOnTerminal(const Command& command, const Terminal& terminal) {
  Run run;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(terminal.columns);
  size.ws_row = static_cast<unsigned short>(terminal.rows);
  int master = -1;
  auto start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return run;
  if (pid == 0) detail::Exec(command.pipeline.front(), command.dir, command.env);
  std::string got;
  const bool quiet = terminal.until == "*quiet*";
  run.seen = terminal.until.empty();
  char buffer[65536];
  auto lastByte = start;
  std::size_t next = 0;  // the answer to type next
  const std::string* looked = &terminal.until;
  auto reached = [&] { return quiet ? false : got.find(*looked) != std::string::npos; };
  while (!run.seen) {
    pollfd fd{master, POLLIN, 0};
    const int ready = poll(&fd, 1, quiet && !got.empty() ? 100 : 10000);
    if (ready == 0 && quiet && !got.empty()) {
      run.wallMs = std::chrono::duration<double, std::milli>(lastByte - start).count();
      run.seen = true;
      break;
    }
    if (ready <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    lastByte = Clock::now();
    got.append(buffer, static_cast<std::size_t>(n));
    if (reached() && looked == &terminal.until && !terminal.answers.empty()) {
      looked = &terminal.answers.front().question;
    }
    if (reached() && next < terminal.answers.size()) {
      // A question has come: it is answered; after the last answer, the
      // time runs from its keys.
      const std::string& keys = terminal.answers[next++].keys;
      got.clear();
      const bool last = next == terminal.answers.size();
      looked = last ? &terminal.answered : &terminal.answers[next].question;
      if (last) start = Clock::now();
      [[maybe_unused]] const ssize_t put = write(master, keys.data(), keys.size());
      continue;
    }
    if (reached()) {
      run.wallMs = MsSince(start);
      run.seen = true;
    }
    // Only the tail can still complete the text looked for.
    if (!quiet && got.size() > looked->size() + 65536) got.erase(0, got.size() - looked->size());
  }
  if (!terminal.until.empty()) kill(-pid, SIGTERM);
  // Drain until the program ends; one that lingers is stopped.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (Clock::now() > deadline) kill(-pid, SIGKILL);
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 5) > 0 && read(master, buffer, sizeof buffer) <= 0) {
      wait4(pid, &status, 0, &usage);
      break;
    }
  }
  if (terminal.until.empty()) run.wallMs = MsSince(start);
  detail::Account(run, usage);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(master);
  return run;
}

// How a side of a comparison is run: to its end, or on a terminal.
struct Side {
  Command command;
  std::optional<Terminal> terminal;
  std::function<void()> before;  // untimed preparation of each round

  Run Once() const {
    if (before) before();
    return terminal ? RunOnTerminal(command, *terminal) : RunCommand(command);
  }
};

// A program, or a pipeline, run to its end.
inline Side Process(std::vector<Argv> pipeline, std::string dir = {}, Env env = {}) {
  Side side;
  side.command.pipeline = std::move(pipeline);
  side.command.dir = std::move(dir);
  side.command.env = std::move(env);
  return side;
}

// A program on a terminal, timed to the moment `terminal` names.
inline Side OnTerminal(Argv argv, std::string dir, Env env, Terminal terminal) {
  Side side = Process({std::move(argv)}, std::move(dir), std::move(env));
  side.terminal = std::move(terminal);
  return side;
}

struct Figures {
  std::vector<double> wall, rss;
  int failures = 0;  // runs whose moment never came
  double Median() const { return bench::Median(wall); }
};

// `rounds` runs of each side, in turns (after one untimed warm-up run each).
inline std::pair<Figures, Figures> Interleave(const Side& ours, const Side& peer, int rounds) {
  ours.Once();
  peer.Once();
  Figures a, b;
  for (int i = 0; i < rounds; ++i) {
    for (auto* side : {&ours, &peer}) {
      const Run run = side->Once();
      Figures& f = side == &ours ? a : b;
      if (!run.seen) ++f.failures;
      f.wall.push_back(run.wallMs);
      f.rss.push_back(run.maxRssKb);
    }
  }
  return {a, b};
}

// "what: 12.3 ms (min 11.0) = 1.10 x peer 11.2 ms (min 10.1: 1.09 x); goal <= 1.50 x".
inline void PrintFigure(const std::string& what, double ours, double oursMin,
                        const std::string& peer, double peerValue, double peerMin, double goal,
                        const char* unit = "ms") {
  const double ratio = peerValue > 0 ? ours / peerValue : 0;
  const double minRatio = peerMin > 0 ? oursMin / peerMin : 0;
  std::printf("%s: %.2f %s (min %.2f) = %.2f x %s %.2f %s (min %.2f: %.2f x)", what.c_str(), ours,
              unit, oursMin, ratio, peer.c_str(), peerValue, unit, peerMin, minRatio);
  if (goal > 0) std::printf("; goal <= %.2f x%s", goal, ratio <= goal ? "" : "  MISSED");
  std::printf("\n");
  std::fflush(stdout);
}

// Times both sides in turns and prints the ratio of their wall times.
inline std::pair<Figures, Figures> Compare(const std::string& what, const Side& ours,
                                           const std::string& peerName, const Side& peer,
                                           int rounds, double goal) {
  auto [a, b] = Interleave(ours, peer, rounds);
  PrintFigure(what, a.Median(), Min(a.wall), peerName, b.Median(), Min(b.wall), goal);
  if (a.failures + b.failures > 0) {
    std::printf("  (%d and %d runs never reached the moment measured)\n", a.failures, b.failures);
  }
  return {a, b};
}

inline bool HaveProgram(const std::string& program) {
  return Process({{"sh", "-c", "command -v " + program}}).Once().exitCode == 0;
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
