#pragma once
// What shows the emulated machine and feeds it keys: the terminal for users,
// a virtual screen with a key script for tests. Internal to the platform.

#include <cstdint>
#include <memory>

namespace dos::detail {

// Exit code when standard input ends while the program waits for a key.
inline constexpr int InputEndedExitCode = 255;

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves input that has arrived into the BIOS keyboard queue.
  virtual void Gather() = 0;
  // After a poll that found no key: paces the polling loop.
  virtual void IdlePoll() = 0;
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
};

Backend& CurrentBackend();
void SetBackend(std::unique_ptr<Backend> backend);

// Pieces of the machine reset, each owned by its own file.
void ResetScreen();
void ResetKeyboard();
void ResetProgram();
void ResetSpeaker();
void ResetHeadlessScript();
// Changes whenever the text screen, its cursor or cursor shape changes.
std::uint64_t ScreenGeneration();

}  // namespace dos::detail
