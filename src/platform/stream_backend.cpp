#include "platform/stream_backend.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/terminal_session.h"
#include "platform/us_scan_codes.h"

namespace dos::detail {

namespace {

class StreamBackend final : public Backend {
 public:
  void Gather() override { ReadAvailable(0); }
  void IdlePoll() override {}
  void WaitForKey() override {
    if (inputEnded_) Halt(InputEndedExitCode);
    ReadAvailable(-1);
  }
  void Flush() override {}
  void Delay(unsigned milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

 private:
  // Reads one byte; input beyond a full queue waits in the pipe.
  void ReadAvailable(int timeoutMs) {
    if (inputEnded_ || BiosKeysWaiting() >= KeyboardQueueCapacity) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, timeoutMs) <= 0) return;
    unsigned char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got <= 0) {
      inputEnded_ = true;
      return;
    }
    // A line of piped input ends with LF or CR LF: either is one Enter.
    const bool lfAfterCr = byte == '\n' && lastWasCr_;
    lastWasCr_ = byte == '\r';
    if (lfAfterCr) return;
    if (byte == '\n') byte = '\r';
    // Nothing is read while the queue is full, so the key has its room.
    static_cast<void>(BiosStoreKey(byte, ScanCodeOfAscii(byte)));
  }

  bool inputEnded_ = false;
  bool lastWasCr_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeStreamBackend() { return std::make_unique<StreamBackend>(); }

void PrintScreenAsText(int fd) {
  int lastRow = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    if (ScreenRowText(row).find_first_not_of(' ') != std::string::npos) lastRow = row;
  }
  std::string out;
  for (int row = 1; row <= lastRow; ++row) {
    std::string text = ScreenRowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    for (char c : text) out += Cp437ToUtf8(static_cast<std::uint8_t>(c));
    out += '\n';
  }
  WriteAll(fd, out);
}

}  // namespace dos::detail
