#pragma once
// Paces a polling loop in real time while it sleeps in the kernel: each
// unsuccessful poll stands for PollTime. The loop sleeps, until the time its
// polls stand for, right after the screen changed (a glow step was drawn) or
// after MaxPolls polls without a change. Polls in between cost neither a
// system call nor a look at the clock, so a waiting menu wakes once a glow
// step, and the steps keep their even pace.

#include <chrono>
#include <cstdint>
#include <optional>

namespace dos::detail {

class IdlePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // 1501 polls (a glow step of the menu) take about 70 ms, 2001 (the browsers') 93 ms.
  static constexpr auto PollTime = std::chrono::nanoseconds(46'600);
  // Longer than a glow step of either, so a step is what wakes the loop.
  static constexpr int MaxPolls = 2048;
  // A sleep shorter than this (about 9 ms) would cost more than it saves.
  static constexpr int MinPolls = 200;

  // Counts one unsuccessful poll; the time to sleep until when a sleep is due.
  std::optional<Clock::time_point> Poll(std::uint64_t screenGeneration) {
    if (++polls_ < MinPolls) return std::nullopt;
    if (polls_ < MaxPolls && screenGeneration == sleptAt_) return std::nullopt;
    sleptAt_ = screenGeneration;
    const auto now = Clock::now();
    const auto due = since_ + PollTime * polls_;
    polls_ = 0;
    // Time the program spent busy is not made up by polling faster.
    if (due <= now) {
      since_ = now;
      return std::nullopt;
    }
    since_ = due;
    return due;
  }

  // Input came: the loop goes on from now.
  void Woken() {
    since_ = Clock::now();
    polls_ = 0;
  }

 private:
  Clock::time_point since_{};
  int polls_ = 0;
  std::uint64_t sleptAt_ = 0;
};

// Milliseconds from now until `until`, rounded up, for poll(); 0 when past.
inline int MillisecondsUntil(IdlePacer::Clock::time_point until) {
  const auto left = until - IdlePacer::Clock::now();
  if (left <= IdlePacer::Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace dos::detail
