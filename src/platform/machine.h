#pragma once
// The emulated machine as a whole: which backend shows it, and a reset to the
// power-on state for tests.

#include <cstdint>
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

// A virtual screen and a scripted key source for tests.
void StartHeadlessBackend();

// Every piece of emulated state back to its start: screen, cursor, window,
// attribute 07h, BIOS data area, video mode 3, speaker log, end handlers,
// arguments, headless key script, drive table (C: = /), host configuration.
void ResetMachine();

// Headless key script. Each entry is either a key (character, scan code) or a
// number of polls that find no key. When the script is used up and the program
// waits for a key, it ends as if halted with HeadlessScriptEnded.
inline constexpr int HeadlessScriptEnded = 999;
void ScriptKey(std::uint8_t ch, std::uint8_t scan);
void ScriptIdlePolls(int count);
int ScriptKeysLeft();

// Brings the terminal up to date with the screen; called wherever the program waits.
void Flush();

}  // namespace dos
