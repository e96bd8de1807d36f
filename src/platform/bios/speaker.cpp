/*
 * Logs tones and silences, each stamped from a clock that Delay moves on.
 */
#include "platform/bios/speaker.h"

#include "platform/bios/backend.h"
#include "platform/posix/remembered_stat.h"

namespace dos {

namespace {

constexpr std::uint16_t LowestAudibleHertz = 19;

std::vector<SpeakerEvent> speakerLog;
unsigned delayClockMs = 0;

}  // namespace

void Sound(std::uint16_t hertz) {
  // A tone too low adds no event, so in the log the previous tone or silence goes on.
  if (hertz < LowestAudibleHertz) return;
  speakerLog.push_back({hertz, delayClockMs});
}

void NoSound() { speakerLog.push_back({0, delayClockMs}); }

void Delay(unsigned milliseconds) {
  host::ForgetRememberedStats();
  detail::CurrentBackend().Delay(milliseconds);
  // Adds the time asked for, not a measured one, so the stamps repeat from run to run.
  delayClockMs += milliseconds;
}

const std::vector<SpeakerEvent>& SpeakerLog() { return speakerLog; }

namespace detail {

void ResetSpeaker() {
  speakerLog.clear();
  delayClockMs = 0;
}

}  // namespace detail

}  // namespace dos
