#pragma once
// The backend for tests: no display, keys from a script, no real waiting.

#include <cstdint>
#include <memory>

#include "platform/bios/backend.h"

namespace dos::detail {

std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace dos::detail

namespace dos {

// A virtual screen and a scripted key source for tests.
void StartHeadlessBackend();

// Headless key script. Each entry is either a key (character, scan code) or a
// number of polls that find no key. When the script is used up and the program
// waits for a key, it ends as if halted with HeadlessScriptEnded.
inline constexpr int HeadlessScriptEnded = 999;
void ScriptKey(std::uint8_t ch, std::uint8_t scan);
void ScriptIdlePolls(int count);
int ScriptKeysLeft();

}  // namespace dos
