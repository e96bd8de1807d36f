#include "platform/terminal/headless_backend.h"

#include <cstdint>
#include <deque>

#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/program.h"

namespace dos {

namespace {

struct ScriptEntry {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  int idlePolls = 0;  // > 0: an idle entry
};

std::deque<ScriptEntry> script;
// A polling loop with nothing left to read would never end: after this many
// polls in a row with the script used up, the program ends as when it waits.
constexpr long UnscriptedPollLimit = 1'000'000;
long unscriptedPolls = 0;

// Moves the next scripted key into the BIOS queue when the queue is empty.
void FeedQueue() {
  if (BiosKeysWaiting() > 0 || script.empty() || script.front().idlePolls > 0) return;
  const ScriptEntry key = script.front();
  script.pop_front();
  static_cast<void>(BiosStoreKey(key.ch, key.scan));  // the queue is empty
}

class HeadlessBackend final : public detail::Backend {
 public:
  void Gather() override { FeedQueue(); }

  void IdlePoll() override {
    if (script.empty()) {
      if (++unscriptedPolls >= UnscriptedPollLimit) Halt(HeadlessScriptEnded);
      return;
    }
    unscriptedPolls = 0;
    if (script.front().idlePolls > 0 && --script.front().idlePolls == 0) script.pop_front();
  }

  void WaitForKey() override {
    while (!script.empty() && script.front().idlePolls > 0) script.pop_front();
    if (script.empty()) Halt(HeadlessScriptEnded);
    FeedQueue();
  }

  void Flush() override {}
  void Delay(unsigned /*milliseconds*/) override {}
};

}  // namespace

void ScriptKey(std::uint8_t ch, std::uint8_t scan) {
  script.push_back({ch, scan, 0});
  unscriptedPolls = 0;
}

void ScriptIdlePolls(int count) {
  if (count > 0) script.push_back({0, 0, count});
  unscriptedPolls = 0;
}

int ScriptKeysLeft() {
  int keys = 0;
  for (const ScriptEntry& entry : script) keys += entry.idlePolls > 0 ? 0 : 1;
  return keys;
}

namespace detail {

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

void ResetHeadlessScript() {
  script.clear();
  unscriptedPolls = 0;
}

}  // namespace detail

void StartHeadlessBackend() { detail::SetBackend(detail::MakeHeadlessBackend()); }

}  // namespace dos
