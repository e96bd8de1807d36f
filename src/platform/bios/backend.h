#pragma once
// What shows the emulated machine and feeds it keys: the terminal for users,
// a virtual screen with a key script for tests. Internal to the platform.

#include <cstdint>
#include <memory>
#include <string>

namespace dos::detail {

// Exit code when input has ended (or the parent that waits for this program
// is gone) while the program waits for a key.
inline constexpr int InputEndedExitCode = 255;

// Ends the program because no key can come any more; the runner gives the
// terminal back and then prints the reason on standard error.
[[noreturn]] void HaltForLostInput(const char* reason);
// The reason given to HaltForLostInput, nullptr while input is there.
const char* LostInputReason();
// When this program was started by itself (the STARTUP run of a batch file)
// and that parent has ended since, nobody waits for the answers: ends too.
void EndIfParentGone();
void NoteParent();

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves input that has arrived into the BIOS keyboard queue.
  virtual void Gather() = 0;
  // After a poll that found no key: paces the polling loop.
  virtual void IdlePoll() = 0;
  // Gather for a loop that paces itself: looks for input at once.
  virtual void GatherNow() { Gather(); }
  // Waits for input and moves it into the BIOS queue; callers call again
  // while the queue is still empty. May end the program.
  virtual void WaitForKey() = 0;
  // Brings the display up to date with the screen.
  virtual void Flush() = 0;
  virtual void Delay(unsigned milliseconds) = 0;
  virtual void Bell() {}
  // Around a child program that uses the terminal itself.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Between Suspend and Resume, after a child program failed: shows the text
  // below the child's output and waits for a key, so the output can be read.
  virtual void ShowChildFailure(const std::string& /*text*/) {}
};

Backend& CurrentBackend();
void SetBackend(std::unique_ptr<Backend> backend);

// Pieces of the machine reset, each owned by its own file.
void ResetScreen();
void ResetKeyboard();
void ResetProgram();
void ResetFiles();
void ResetSpeaker();
void ResetHeadlessScript();
// Changes whenever the text screen, its cursor or cursor shape changes.
std::uint64_t ScreenGeneration();

}  // namespace dos::detail
