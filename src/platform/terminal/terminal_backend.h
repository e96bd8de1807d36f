#pragma once
// The backend for users: the real terminal.

#include <string>

namespace dos {

// Takes over the real terminal: raw input, drawing by difference, signal and
// exit handlers that always give the terminal back. When standard input or
// output is not a terminal, keys come from standard input as plain bytes and
// the last screen is printed as text at the end. A terminal that can not show
// the screen (TERM=dumb, no cursor addressing, no terminfo entry) is left
// untouched: the reason is returned, empty when the backend started.
std::string StartTerminalBackend();
void StopTerminalBackend();  // gives the terminal back; the last screen stays readable

}  // namespace dos
