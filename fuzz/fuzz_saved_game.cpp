// The saved-game slot reader on any file contents.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/settings.h"
#include "launch/program_state.h"
#include "launch/saved_games.h"
#include "own_directory.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = [] {
    const auto& own = fuzz::OwnDirectory();
    std::filesystem::current_path(own);
    return own;
  }();
  dos::ResetMachine();
  ResetProgramState();
  std::ofstream(dir / "DOOMSAV3.DSG", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const std::string item = SavedGameItem(3);
    if (item.size() > 12 + SaveDescriptionSize) __builtin_trap();
  } catch (const dos::ProgramExit&) {
    // a slot file shorter than its description ends the program
  }
  return 0;
}
