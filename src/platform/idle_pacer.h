#pragma once
// Paces a polling loop in real time while it sleeps in the kernel: each
// unsuccessful poll stands for PollTime, and once the polls are SleepAhead
// ahead of the clock the loop sleeps until they are due. A poll in between
// costs no system call, and the waiting program wakes about twice a glow step.

#include <chrono>
#include <optional>

namespace dos::detail {

class IdlePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // 1501 polls (a glow step of the menu) take about 70 ms, 2001 (the browsers') 93 ms.
  static constexpr auto PollTime = std::chrono::nanoseconds(46'600);
  static constexpr auto SleepAhead = PollTime * 750;

  // Counts one unsuccessful poll; the time to sleep until when a sleep is due.
  std::optional<Clock::time_point> Poll() {
    const auto now = Clock::now();
    // Time the program spent busy is not made up by polling faster.
    if (paced_ < now) paced_ = now;
    paced_ += PollTime;
    if (paced_ - now < SleepAhead) return std::nullopt;
    return paced_;
  }

  // Input came: the loop goes on from now.
  void Woken() { paced_ = Clock::now(); }

 private:
  Clock::time_point paced_{};
};

// Milliseconds from now until `until`, rounded up, for poll(); 0 when past.
inline int MillisecondsUntil(IdlePacer::Clock::time_point until) {
  const auto left = until - IdlePacer::Clock::now();
  if (left <= IdlePacer::Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace dos::detail
