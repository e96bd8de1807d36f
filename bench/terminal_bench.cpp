// Figures of the terminal backend on a pseudo-terminal of 80 x 25: CPU used
// by a waiting key poll, bytes sent for a small change and for a full
// redraw, real time of a glow step (1501 unsuccessful polls and a change). Prints, asserts nothing.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/terminal/terminal_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

int toParent[2];
int toChild[2];

// The child marks the end of a phase; the parent counts what the terminal got.
void EndPhase(char phase) {
  dos::Flush();
  [[maybe_unused]] ssize_t n = write(toParent[1], &phase, 1);
  char ack = 0;
  n = read(toChild[0], &ack, 1);
}

void Report(const std::string& line) {
  [[maybe_unused]] ssize_t n = write(toParent[1], line.data(), line.size());
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Child() {
  dos::StartTerminalBackend();
  dos::SetTextAttr(0x1F);
  dos::ClrScr();
  for (int row = 1; row <= 25; ++row) {
    dos::GotoXY(1, row);
    for (int column = 1; column < 80; ++column)
      dos::Write(static_cast<char>(0xB0 + (row + column) % 40));
  }
  EndPhase('F');  // full redraw

  dos::GotoXY(30, 12);
  dos::SetTextAttr(0x4E);
  dos::Write("\xC4Menu");
  EndPhase('S');  // a five-cell change

  // Glow steps as the menus take them: so many unsuccessful polls, then a
  // change on the screen.
  auto steps = [](int polls) {
    constexpr int count = 10;
    const auto begin = Clock::now();
    for (int step = 0; step < count; ++step) {
      for (int i = 0; i < polls; ++i) dos::KeyPressed();
      dos::GotoXY(1 + step, 1);
      dos::Write('*');
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / count;
  };
  steps(1501);  // settles
  const double pollsMs = steps(1501);
  const double morePollsMs = steps(2001);
  auto start = Clock::now();

  const double cpuBefore = CpuSeconds();
  start = Clock::now();
  long polls = 0;
  while (Clock::now() - start < std::chrono::seconds(5)) {
    dos::KeyPressed();
    ++polls;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds() - cpuBefore;
  char line[256];
  std::snprintf(line, sizeof line,
                "menu glow step (1501 unsuccessful polls): %.1f ms (target 50-100)\n"
                "browser glow step (2001 unsuccessful polls): %.1f ms\n"
                "waiting key poll for %.1f s: %ld polls, CPU %.2f%% of a core (target < 2%%)\n",
                pollsMs, morePollsMs, wall, polls, 100.0 * cpu / wall);
  Report(line);
  dos::StopTerminalBackend();
}

// Reads what the terminal got until it has been quiet for a while.
std::size_t Drain(int master, int quietMs) {
  std::size_t total = 0;
  char buffer[4096];
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, quietMs) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

}  // namespace

int main() {
  if (pipe(toParent) != 0 || pipe(toChild) != 0) return 1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    Child();
    _exit(0);
  }
  std::size_t startBytes = Drain(master, 100);
  std::string figures;
  for (;;) {
    pollfd fds[2] = {{toParent[0], POLLIN, 0}, {master, POLLIN, 0}};
    if (poll(fds, 2, 20000) <= 0) break;
    if ((fds[1].revents & POLLIN) != 0) {
      startBytes += Drain(master, 0);
      continue;
    }
    char buffer[512];
    const ssize_t n = read(toParent[0], buffer, sizeof buffer);
    if (n <= 0) break;
    if (n == 1 && (buffer[0] == 'F' || buffer[0] == 'S')) {
      const std::size_t bytes = startBytes + Drain(master, 50);
      startBytes = 0;
      std::printf(buffer[0] == 'F' ? "full 80x25 redraw: %zu bytes\n"
                                   : "5-cell change: %zu bytes (target < 80)\n",
                  bytes);
      [[maybe_unused]] ssize_t w = write(toChild[1], "k", 1);
      continue;
    }
    figures.append(buffer, static_cast<std::size_t>(n));
    if (figures.find("CPU") != std::string::npos) break;
  }
  std::fputs(figures.c_str(), stdout);
  Drain(master, 100);
  int status = 0;
  waitpid(pid, &status, 0);
  return 0;
}
