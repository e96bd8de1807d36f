#include "platform/terminal/terminal_backend.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/bios/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/bios/video.h"
#include "platform/dos/program.h"
#include "platform/terminal/headless_backend.h"
#include "platform/terminal/idle_pacer.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_feed.h"
#include "platform/terminal/picture_encoder.h"
#include "platform/terminal/stream_backend.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_size_request.h"
#include "platform/text/word_wrap.h"

namespace dos {

namespace {

using Clock = std::chrono::steady_clock;

// A picture is encoded again at most this often while the program polls.
constexpr auto GraphicsRefresh = std::chrono::milliseconds(40);

class TerminalBackend final : public detail::Backend {
 public:
  explicit TerminalBackend(const TerminalCaps& caps) : renderer_(caps) {
    MeasureTerminal();
    picture_.colors = caps.colors;
    picture_.grey = caps.monochrome;
    picture_.halfBlocks = caps.utf8;
  }

  // Input is read in the pacing slices and while waiting, not on every poll:
  // a poll that finds no key must cost no system call.
  void Gather() override {
    ResolveEscTimeout();
    StoreKeys();
  }

  // Sleeps in the kernel, about once a glow step, until a key or the time
  // the polls stand for.
  void IdlePoll() override {
    const auto due = pacer_.Poll(detail::ScreenGeneration());
    if (!due) return;
    if (lostInput_ != nullptr) detail::HaltForLostInput(lostInput_);
    Show(false);
    Read(detail::MillisecondsUntil(EscDeadline(*due)));
    detail::EndIfParentGone();
    Gather();
  }

  void GatherNow() override {
    Read(0);
    Gather();
  }

  void WaitForKey() override {
    Flush();
    StoreKeys();
    while (BiosKeysWaiting() == 0) {
      if (lostInput_ != nullptr) detail::HaltForLostInput(lostInput_);
      Read(decoder_.Waiting() ? detail::MillisecondsUntil(EscDeadline(Clock::time_point::max()))
                              : -1);
      detail::EndIfParentGone();
      Gather();
      if (TakeTerminalChange()) Flush();
    }
  }

  void Flush() override { Show(true); }

  void Delay(unsigned milliseconds) override {
    Flush();
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) break;
      pollfd wake{detail::TerminalWakeFd(), POLLIN, 0};
      if (poll(&wake, 1, static_cast<int>(left)) > 0) Flush();
    }
  }

  void Bell() override { detail::WriteAll(STDOUT_FILENO, "\a"); }

  void Suspend() override {
    Flush();
    detail::PauseTerminal();
  }

  void ShowChildFailure(const std::string& text) override {
    detail::ResumeTerminal();
    // Keys typed at the child are not the answer to this.
    tcflush(STDIN_FILENO, TCIFLUSH);
    // In the terminal's own colours, whatever the child left.
    std::string shown = "\r\n" + renderer_.Plain();
    const auto rows = WrapWords(text + " Press a key to continue.", ScreenColumns);
    for (std::size_t i = 0; i < rows.size(); ++i) shown += (i == 0 ? "" : "\r\n") + rows[i];
    detail::WriteAll(STDOUT_FILENO, shown);
    while (lostInput_ == nullptr) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      if (poll(&input, 1, -1) <= 0) continue;
      unsigned char buffer[64];
      const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
      if (got > 0) break;
      if (got == 0 || (errno != EINTR && errno != EAGAIN)) lostInput_ = "the terminal is gone";
    }
  }

  void Resume() override {
    detail::ResumeTerminal();
    renderer_.Invalidate();
    Flush();
  }

 private:
  // Reads what the terminal sent, waiting up to timeoutMs (-1: until something
  // comes or the terminal changes).
  void Read(int timeoutMs) {
    if (lostInput_ != nullptr || decoder_.Pending() >= KeyFeedLimit) return;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {detail::TerminalWakeFd(), POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    pacer_.Woken();
    if ((fds[0].revents & POLLNVAL) != 0) {
      lostInput_ = "standard input is closed";
      return;
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    unsigned char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) {
      lostInput_ = got == 0 ? "standard input has ended" : "the terminal is gone";
      return;
    }
    // A byte after a pause ends a lone Esc held before it first.
    ResolveEscTimeout();
    for (ssize_t i = 0; i < got; ++i) decoder_.Add(buffer[i]);
    lastByte_ = Clock::now();
  }

  // When a held Esc becomes a key of its own, if that comes before `until`.
  Clock::time_point EscDeadline(Clock::time_point until) const {
    if (!decoder_.Waiting()) return until;
    return std::min(until, lastByte_ + std::chrono::milliseconds(KeyDecoder::EscTimeoutMs));
  }

  void ResolveEscTimeout() {
    if (decoder_.Waiting() &&
        Clock::now() - lastByte_ >= std::chrono::milliseconds(KeyDecoder::EscTimeoutMs)) {
      decoder_.Timeout();
    }
  }

  // Keys the queue has no room for wait in the decoder, never lost.
  void StoreKeys() { FeedBiosQueue(decoder_); }

  // Brings the terminal up to date; a picture is encoded again at most every
  // GraphicsRefresh unless the program is about to wait (force).
  void Show(bool force) {
    TakeTerminalChange();
    if (tooSmall_) WaitUntilLargeEnough();
    if (!IsTextMode()) {
      FlushGraphics(force);
      return;
    }
    if (showedGraphics_) {
      showedGraphics_ = false;
      renderer_.Invalidate();
    }
    const std::uint64_t generation = detail::ScreenGeneration();
    if (generation == shownGeneration_ && !renderer_.NeedsFullDraw()) return;
    const ScreenFrame frame = ScreenFrame::Capture();
    const std::string bytes = renderer_.Render(frame);
    detail::WriteAll(STDOUT_FILENO, bytes);
    shownGeneration_ = generation;
    if (const int lastRow = frame.LastUsedRow(); lastRow != leaveRow_) {
      leaveRow_ = lastRow;
      detail::SetLeaveSequence(renderer_.Leave(leaveRow_));
    }
  }

  void FlushGraphics(bool force) {
    const auto now = Clock::now();
    if (!force && showedGraphics_ && now - lastGraphics_ < GraphicsRefresh) return;
    lastGraphics_ = now;
    std::string picture = EncodeGraphicsForTerminal(columns_, rows_, picture_);
    const TerminalCaps& caps = renderer_.Caps();
    if (!showedGraphics_) {
      detail::WriteAll(STDOUT_FILENO, renderer_.Plain() + caps.hideCursor + caps.clear);
      shownPicture_.clear();
      // Ending now leaves the shell below the picture.
      leaveRow_ = rows_;
      detail::SetLeaveSequence(renderer_.Leave(leaveRow_));
    }
    showedGraphics_ = true;
    if (picture == shownPicture_) return;
    detail::WriteAll(STDOUT_FILENO, picture);
    shownPicture_ = std::move(picture);
  }

  // After a resize or a continue: measured again and drawn in full.
  bool TakeTerminalChange() {
    if (!detail::TakeTerminalChanged()) return false;
    renderer_.Invalidate();
    showedGraphics_ = false;
    MeasureTerminal();
    return true;
  }

  void MeasureTerminal() {
    int columns = ScreenColumns;
    int rows = ScreenRows;
    if (detail::TerminalSize(columns, rows)) {
      columns_ = columns;
      rows_ = rows;
      detail::SizeMeasured(columns, rows);
    }
    tooSmall_ = columns_ < ScreenColumns || rows_ < ScreenRows;
  }

  // A terminal smaller than the screen gets a message until it is resized.
  void WaitUntilLargeEnough() {
    bool told = false;
    for (;;) {
      MeasureTerminal();
      if (!tooSmall_) break;
      const std::string message =
          renderer_.Plain() + renderer_.Caps().clear +
          "This program needs a terminal of at least 80 x 25.\r\nThis one is " +
          std::to_string(columns_) + " x " + std::to_string(rows_) + ": please enlarge it.";
      detail::WriteAll(STDOUT_FILENO, message);
      told = true;
      pollfd fds[2] = {{detail::TerminalWakeFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
      if (poll(fds, 2, -1) > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
        // Keys typed at the message would act on a screen nobody sees: dropped.
        unsigned char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
          lostInput_ = got == 0 ? "standard input has ended" : "the terminal is gone";
          break;
        }
      }
      detail::TakeTerminalChanged();
    }
    if (told) renderer_.Invalidate();
  }

  TerminalRenderer renderer_;
  PictureStyle picture_;
  KeyDecoder decoder_;
  Clock::time_point lastByte_ = Clock::now();
  detail::IdlePacer pacer_;
  const char* lostInput_ = nullptr;
  std::uint64_t shownGeneration_ = 0;
  int leaveRow_ = -1;
  int columns_ = ScreenColumns;
  int rows_ = ScreenRows;
  bool tooSmall_ = false;
  bool showedGraphics_ = false;
  Clock::time_point lastGraphics_{};
  std::string shownPicture_;
};

bool started = false;
bool onTerminal = false;

}  // namespace

std::string StartTerminalBackend() {
  if (started) return {};
  // NO_COLOR: a monochrome display, whatever shows it.
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && *noColor != '\0') SetMonochromeDisplay(true);
  std::optional<TerminalCaps> caps;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    std::string refusal;
    caps = TerminalCaps::FromTerminfo(STDOUT_FILENO, refusal);
    // Nothing is written to a terminal that can not show the screen.
    if (!caps) return refusal;
  }
  started = true;
  // What a signal sends until the first screen is shown.
  if (caps) detail::SetLeaveSequence(PlainSequence(*caps) + "\r\n");
  onTerminal = caps && detail::TakeTerminal(STDIN_FILENO, STDOUT_FILENO);
  if (onTerminal) {
    if (caps->monochrome) SetMonochromeDisplay(true);
    int rows = ScreenRows;
    int columns = ScreenColumns;
    // Without a size the 80 x 25 screen's own rows are pushed up.
    if (detail::TerminalSize(columns, rows) && (columns < ScreenColumns || rows < ScreenRows)) {
      const char* term = std::getenv("TERM");
      const char* tmux = std::getenv("TMUX");
      if (detail::MayRequestSize(term != nullptr ? term : "", tmux != nullptr && *tmux != '\0')) {
        detail::RequestSize(columns, rows, ScreenColumns, ScreenRows);
      }
    }
    // Push what the terminal showed into its scroll-back instead of wiping it.
    detail::WriteAll(STDOUT_FILENO, std::string(static_cast<std::size_t>(rows), '\n'));
    detail::SetBackend(std::make_unique<TerminalBackend>(*caps));
  } else {
    detail::SetBackend(detail::MakeStreamBackend());
  }
  return {};
}

void StopTerminalBackend() {
  if (!started) return;
  started = false;
  if (onTerminal) {
    Flush();
    detail::GiveTerminalBack();
  } else {
    detail::PrintScreenAsText(STDOUT_FILENO);
  }
  detail::SetBackend(detail::MakeHeadlessBackend());
}

}  // namespace dos
