// A whole WAD file of any bytes, read from the disk as the auto-warp search
// reads a chosen PWAD: it finds a level of DOOM's range, and its only error
// is a read past the end (100), which the program reports and goes on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/launch_choices.h"
#include "launch/auto_warp.h"
#include "launch/program_state.h"
#include "own_directory.h"
#include "platform/dos/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = fuzz::StartInOwnDrive();
  ResetProgramState();
  std::ofstream(dir / "FUZZ.WAD", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Any bytes give a level, and only a read past the end is an error.
  const int error = FindWarpLevel("D:\\FUZZ.WAD    ");
  if (error != dos::ErrNone && error != dos::ErrDiskRead) __builtin_trap();
  const auto& c = LaunchChoices;
  if (c.Episode < 1 || c.Episode > 3 || c.MapChoice < 1 || c.MapChoice > 9) __builtin_trap();
  return 0;
}
