#include "platform/terminal/stream_backend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/bios/us_scan_codes.h"
#include "platform/dos/program.h"
#include "platform/terminal/idle_pacer.h"
#include "platform/terminal/terminal_session.h"
#include "platform/text/cp437.h"

namespace dos::detail {

namespace {

class StreamBackend final : public Backend {
 public:
  // Once a look found nothing, the next look waits for the pacer's sleep, so
  // a polling loop makes no system call between its sleeps.
  void Gather() override {
    if (!lookedInVain_) lookedInVain_ = !ReadAvailable(0);
  }
  void IdlePoll() override {
    const auto due = pacer_.Poll(ScreenGeneration());
    if (!due) return;
    if (lostInput_ != nullptr) HaltForLostInput(lostInput_);
    if (ReadAvailable(MillisecondsUntil(*due))) pacer_.Woken();
    lookedInVain_ = false;
    EndIfParentGone();
  }
  void GatherNow() override {
    lookedInVain_ = false;
    Gather();
  }
  void WaitForKey() override {
    if (lostInput_ != nullptr) HaltForLostInput(lostInput_);
    ReadAvailable(-1);
    lookedInVain_ = false;
    EndIfParentGone();
  }
  void Flush() override {}
  // Nothing is drawn over the child's output here: the text only.
  void ShowChildFailure(const std::string& text) override { WriteAll(STDERR_FILENO, text + "\n"); }
  void Delay(unsigned milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

 private:
  // Reads one byte; input beyond a full queue waits in the pipe. False when
  // the look found nothing.
  bool ReadAvailable(int timeoutMs) {
    if (lostInput_ != nullptr) return false;
    if (BiosKeysWaiting() >= KeyboardQueueCapacity) return true;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, timeoutMs) <= 0) return false;
    unsigned char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (got <= 0) {
      lostInput_ = got == 0         ? "standard input has ended"
                   : errno == EBADF ? "standard input is closed"
                                    : "standard input can not be read";
      return true;
    }
    // A line of piped input ends with LF or CR LF: either is one Enter.
    const bool lfAfterCr = byte == '\n' && lastWasCr_;
    lastWasCr_ = byte == '\r';
    if (lfAfterCr) return true;
    if (byte == '\n') byte = '\r';
    // Nothing is read while the queue is full, so the key has its room.
    static_cast<void>(BiosStoreKey(byte, ScanCodeOfAscii(byte)));
    return true;
  }

  IdlePacer pacer_;
  const char* lostInput_ = nullptr;
  bool lookedInVain_ = false;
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
