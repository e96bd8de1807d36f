// The command interpreter on any batch files and any exit codes of the
// programs they start. Input: a count n (at most 16), n exit codes, then the
// texts of FUZZ.BAT, SUB.BAT and DOOMTMP.BAT, separated by zero bytes. No
// program really runs: a stand-in hands out the exit codes in turn.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "own_directory.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/program.h"
#include "platform/shell/command_interpreter.h"

namespace {

std::vector<int> exitCodes;
std::size_t nextCode = 0;

int StandInProgram(std::string_view /*program*/, std::string_view /*arguments*/) {
  if (exitCodes.empty()) return 0;
  return exitCodes[nextCode++ % exitCodes.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool noPath = setenv("PATH", "", 1) == 0;
  (void)noPath;
  fuzz::StartInOwnDrive();
  if (dos::ChangeDrive('D') != 0) return 0;

  std::size_t at = 0;
  const std::size_t count = size > 0 ? data[at++] % 17 : 0;
  exitCodes.clear();
  nextCode = 0;
  for (std::size_t i = 0; i < count && at < size; ++i) exitCodes.push_back(data[at++]);
  const std::string_view rest(reinterpret_cast<const char*>(data + at), size - at);
  std::size_t start = 0;
  for (const char* name : {"FUZZ.BAT", "SUB.BAT", "DOOMTMP.BAT"}) {
    const std::size_t end = std::min(rest.find('\0', start), rest.size());
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        << rest.substr(std::min(start, rest.size()), end - std::min(start, rest.size()));
    start = end + 1;
  }
  // Programs to find in the directory besides the batch files.
  for (const char* name : {"DOOM.EXE", "QUARVEL.EXE", "SERSETUP.EXE"}) {
    std::ofstream(name, std::ios::binary | std::ios::app);
  }

  dos::CommandInterpreter interpreter(static_cast<int>(count));
  interpreter.SetProgramRunner(StandInProgram);
  interpreter.LimitBatchLines(300);
  try {
    interpreter.RunLine("fuzz one two %1");
  } catch (const dos::ProgramExit&) {
    // A PAUSE that finds no key ends the run, as the headless backend does.
  }
  if (interpreter.ErrorLevel() < 0 || interpreter.ErrorLevel() > 255) __builtin_trap();
  return 0;
}
