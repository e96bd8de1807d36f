#pragma once
// The real terminal as a resource: raw mode, the handlers that always give it
// back (normal end, exit, signals, crashes), its size and resize wake-ups.

#include <string_view>

namespace dos::detail {

// Takes the terminal on these descriptors; false when they are not a terminal.
[[nodiscard]] bool TakeTerminal(int inputFd, int outputFd);
// Restores the terminal modes and sends the latest leave and end sequences; idempotent.
void GiveTerminalBack();
// Gives the terminal back for a child program; ResumeTerminal re-enters raw mode.
void PauseTerminal();
void ResumeTerminal();

// What to send when the terminal is given back, also from a signal handler.
void SetLeaveSequence(std::string_view bytes);
// What to send after it when the program ends (a normal end, exit, an ending
// signal), but not for a child program or a stop.
void SetEndSequence(std::string_view bytes);

[[nodiscard]] bool TerminalSize(int& columns, int& rows);
// Readable when the terminal was resized or the process continued after a stop.
int TerminalWakeFd();
// True once after each resize or continue; drains the wake descriptor.
bool TakeTerminalChanged();

void WriteAll(int fd, std::string_view bytes);

}  // namespace dos::detail
