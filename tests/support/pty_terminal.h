#pragma once
// A program on a pseudo-terminal, the test playing the terminal: what the
// program sends, keys and resizes sent to it, and how it ended.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace test {

class PtyTerminal {
 public:
  // Runs argv with the test's environment, but TERM, TMUX and the
  // variables in `env` ("NAME=value") as given.
  PtyTerminal(const std::vector<std::string>& argv, int columns, int rows,
              const std::vector<std::string>& env) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      if (text.starts_with("TERM=") || text.starts_with("TMUX=")) continue;
      environment.push_back(text);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      execve(args[0], args.data(), envp.data());
      _exit(127);
    }
  }
  ~PtyTerminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  [[nodiscard]] bool Started() const { return pid_ > 0; }
  [[nodiscard]] pid_t Pid() const { return pid_; }
  // Everything the program has sent so far.
  [[nodiscard]] const std::string& Output() const { return output_; }

  // Reads until `text` has been sent (from `from` on); false after 20 s or
  // at the program's end without it.
  bool WaitFor(const std::string& text, std::size_t from = 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(text, from) == std::string::npos) {
      if (closed_ || std::chrono::steady_clock::now() > until) return false;
      ReadSome(100);
    }
    return true;
  }
  void Send(const std::string& bytes) const {
    [[maybe_unused]] const ssize_t n = write(master_, bytes.data(), bytes.size());
  }
  // The terminal changes its size, as a window does when it is resized.
  void Resize(int columns, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Reads all the program sends until it ends; its wait status, -1 when it
  // has not ended within 20 s.
  int WaitForEnd() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!closed_ && std::chrono::steady_clock::now() < until) ReadSome(100);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) return -1;
      usleep(10000);
    }
    ended_ = true;
    return status;
  }

 private:
  void ReadSome(int timeoutMs) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      closed_ = true;  // the program and its children have closed the terminal
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  bool closed_ = false;
  std::string output_;
};

}  // namespace test
