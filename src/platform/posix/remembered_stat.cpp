/*
 * Keeps stat answers and the working directory in one record for the whole process, which the
 * other functions switch on, empty or reset. While remembering is off, StatPath goes straight to
 * the host and nothing is stored. The record has no lock, so calls from several threads at once
 * need their own.
 */
#include "platform/posix/remembered_stat.h"

#include <cerrno>
#include <optional>
#include <unordered_map>

namespace dos::host {

namespace {

struct Answer {
  int error = 0;  // errno of a failed stat
  struct stat st {};
};

struct Remembered {
  bool on = false;
  std::uint64_t stretch = 1;  // counts the stretches
  std::unordered_map<std::string, Answer> answers;
  std::optional<std::string> workingDirectory;
};

Remembered& Memory() {
  static Remembered memory;
  return memory;
}

// A stretch that looks at more paths than this forgets and starts again.
constexpr std::size_t Limit = 1024;

}  // namespace

int StatPath(const std::string& path, struct stat& st) {
  Remembered& memory = Memory();
  if (!memory.on) return stat(path.c_str(), &st);
  if (const auto it = memory.answers.find(path); it != memory.answers.end()) {
    // Failures are remembered as well; errno is set again so that the caller sees the same result
    // as from a real stat.
    if (it->second.error != 0) {
      errno = it->second.error;
      return -1;
    }
    st = it->second.st;
    return 0;
  }
  Answer answer;
  if (stat(path.c_str(), &answer.st) != 0) answer.error = errno;
  // With 1024 paths stored, the next new one empties the map and is then stored alone.
  if (memory.answers.size() >= Limit) memory.answers.clear();
  memory.answers.emplace(path, answer);
  if (answer.error != 0) {
    errno = answer.error;
    return -1;
  }
  st = answer.st;
  return 0;
}

void RememberStats() { Memory().on = true; }

void ForgetRememberedStats() {
  Remembered& memory = Memory();
  if (!memory.on) return;
  memory.answers.clear();
  memory.workingDirectory.reset();
  ++memory.stretch;
}

void ResetRememberedStats() {
  Remembered& memory = Memory();
  memory.on = false;
  memory.answers.clear();
  memory.workingDirectory.reset();
  ++memory.stretch;  // never an earlier stretch's number again
}

const std::string* RememberedWorkingDirectory() {
  const Remembered& memory = Memory();
  // Points into the record: the next forget or reset ends its life, so copy it to keep it.
  return memory.on && memory.workingDirectory ? &*memory.workingDirectory : nullptr;
}

void RememberWorkingDirectory(const std::string& dir) {
  Remembered& memory = Memory();
  if (memory.on) memory.workingDirectory = dir;
}

void ForgetWorkingDirectory() { Memory().workingDirectory.reset(); }

std::uint64_t StatStretch() {
  const Remembered& memory = Memory();
  // The count starts at 1 and goes up, which leaves 0 free to mean off.
  return memory.on ? memory.stretch : 0;
}

}  // namespace dos::host
