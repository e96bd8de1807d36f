#pragma once
// PC speaker and delays.

#include <cstdint>
#include <vector>

namespace dos {

void Sound(std::uint16_t hertz);  // 18 Hz or less: ignored
void NoSound();
void Delay(unsigned milliseconds);  // real time

struct SpeakerEvent {
  std::uint16_t hertz;  // 0 = silence
  unsigned atMs;        // milliseconds of Delay time since the log was cleared
};
const std::vector<SpeakerEvent>& SpeakerLog();

}  // namespace dos
