// A whole WAD file of any bytes, read from the disk as the auto-warp search
// reads a chosen PWAD: it finds a level of DOOM's range, or ends the program
// with a read error (100).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/launch_choices.h"
#include "launch/auto_warp.h"
#include "launch/program_state.h"
#include "own_directory.h"
#include "platform/files.h"
#include "platform/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = fuzz::StartInOwnDrive("wad");
  ResetProgramState();
  std::ofstream(dir / "FUZZ.WAD", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    FindWarpLevel("D:\\FUZZ.WAD    ");
    const auto& c = LaunchChoices;
    if (c.Episode < 1 || c.Episode > 3 || c.MapChoice < 1 || c.MapChoice > 9) __builtin_trap();
  } catch (const dos::ProgramExit& exit) {
    if (exit.code != dos::ErrDiskRead) __builtin_trap();
  }
  return 0;
}
