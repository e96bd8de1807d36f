#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace dos::detail {

namespace {

constexpr std::array<int, 9> EndingSignals{SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                           SIGABRT, SIGBUS,  SIGFPE, SIGILL};

int inFd = -1;
int outFd = -1;
termios savedModes{};
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t changed = 0;
volatile sig_atomic_t paused = 0;
int wakePipe[2] = {-1, -1};

// Bytes a signal handler may send: two buffers, so it never sees one half-written.
class SignalSafeBytes {
 public:
  void Set(std::string_view bytes) {
    const int next = 1 - index_.load();
    const std::size_t length = bytes.size() < Capacity ? bytes.size() : Capacity;
    if (length > 0) std::memcpy(buffers_[next], bytes.data(), length);
    lengths_[next].store(length);
    index_.store(next);
  }
  void SendTo(int fd) const;

 private:
  static constexpr std::size_t Capacity = 160;
  char buffers_[2][Capacity]{};
  std::atomic<std::size_t> lengths_[2]{};
  std::atomic<int> index_{0};
};

SignalSafeBytes leaveSequence;
// Sent after the leave sequence only when the program ends, not for a child
// or a stop.
SignalSafeBytes endSequence;

struct sigaction previousActions[EndingSignals.size()];
struct sigaction previousWinch {};
struct sigaction previousCont {};
struct sigaction previousTstp {};
bool handlersInstalled = false;

void SafeWrite(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void SignalSafeBytes::SendTo(int fd) const {
  const int index = index_.load();
  SafeWrite(fd, buffers_[index], lengths_[index].load());
}

// Async-signal-safe: tcsetattr and write only.
void RestoreNow() {
  if (!taken) return;
  taken = 0;
  leaveSequence.SendTo(outFd);
  tcsetattr(inFd, TCSANOW, &savedModes);
}

// The program ends: the terminal back, then what only the end gives back.
// While a child has it, the rest went back when the child started.
void EndNow() {
  if (!taken && !paused) return;
  RestoreNow();
  paused = 0;
  endSequence.SendTo(outFd);
}

void Wake() {
  changed = 1;
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
  }
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void OnEndingSignal(int signal) {
  const int savedErrno = errno;
  // While a child has the terminal, Ctrl+C and Ctrl+\ are the child's.
  if (paused && (signal == SIGINT || signal == SIGQUIT)) return;
  EndNow();
  // Die of the signal as the default action would.
  SetHandler(signal, SIG_DFL);
  raise(signal);
  errno = savedErrno;
}

// A resize (SIGWINCH) or a continue after a stop (SIGCONT).
void OnWakeSignal(int) {
  const int savedErrno = errno;
  Wake();
  errno = savedErrno;
}

void OnTstp(int) {
  const int savedErrno = errno;
  const bool wasTaken = taken != 0;
  RestoreNow();
  SetHandler(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until SIGCONT
  SetHandler(SIGTSTP, OnTstp);
  if (wasTaken) taken = 2;  // raw mode again on the next wake-up
  errno = savedErrno;
}

// The modes taken at the start, made raw.
void EnterRawMode() {
  termios raw = savedModes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  // Ctrl+C still interrupts; Ctrl+\ and Ctrl+Z are keys like others.
  raw.c_lflag |= ISIG;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inFd, TCSANOW, &raw);
}

void InstallHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    sigaction(EndingSignals[i], &action, &previousActions[i]);
  }
  action.sa_handler = OnWakeSignal;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previousWinch);
  sigaction(SIGCONT, &action, &previousCont);
  action.sa_handler = OnTstp;
  sigaction(SIGTSTP, &action, &previousTstp);
  std::atexit([] { EndNow(); });
}

void RemoveHandlers() {
  if (!handlersInstalled) return;
  handlersInstalled = false;
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    sigaction(EndingSignals[i], &previousActions[i], nullptr);
  }
  sigaction(SIGWINCH, &previousWinch, nullptr);
  sigaction(SIGCONT, &previousCont, nullptr);
  sigaction(SIGTSTP, &previousTstp, nullptr);
}

}  // namespace

bool TakeTerminal(int inputFd, int outputFd) {
  if (!isatty(inputFd) || !isatty(outputFd)) return false;
  if (tcgetattr(inputFd, &savedModes) != 0) return false;
  inFd = inputFd;
  outFd = outputFd;
  if (wakePipe[0] < 0) {
    if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  }
  InstallHandlers();
  EnterRawMode();
  taken = 1;
  changed = 0;
  return true;
}

void GiveTerminalBack() {
  if (taken == 2) taken = 1;
  EndNow();
  RemoveHandlers();
}

void PauseTerminal() {
  RestoreNow();
  paused = 1;
}

void ResumeTerminal() {
  if (inFd < 0) return;
  EnterRawMode();
  taken = 1;
  paused = 0;
  Wake();
}

void SetLeaveSequence(std::string_view bytes) { leaveSequence.Set(bytes); }

void SetEndSequence(std::string_view bytes) { endSequence.Set(bytes); }

bool TerminalSize(int& columns, int& rows) {
  winsize size{};
  if (ioctl(outFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

int TerminalWakeFd() { return wakePipe[0]; }

bool TakeTerminalChanged() {
  if (!changed && taken != 2) return false;
  if (wakePipe[0] >= 0) {
    char drain[64];
    while (read(wakePipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (taken == 2) {
    // Continued after a stop: raw mode again.
    EnterRawMode();
    taken = 1;
  }
  const bool was = changed != 0;
  changed = 0;
  return was;
}

void WriteAll(int fd, std::string_view bytes) { SafeWrite(fd, bytes.data(), bytes.size()); }

}  // namespace dos::detail
