// QUARVEL.CLR of any length and bytes, read as start-up reads it, then the
// colour editor on any keys: the scheme keeps 1 to 9 slots, and S writes
// exactly SlotCount bytes. Input: a length n, n bytes of the file, keys.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/settings.h"
#include "launch/program_state.h"
#include "launch/startup.h"
#include "own_directory.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "ui/color_editor.h"
#include "ui/color_scheme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = fuzz::StartInOwnDrive();
  ResetProgramState();
  Settings.HomeDir = "D:";
  const std::size_t length = size > 0 ? std::min<std::size_t>(data[0], size - 1) : 0;
  std::filesystem::remove(dir / "quarvel.clr");
  if (size > 0) {
    std::ofstream(dir / "quarvel.clr", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(length));
  }
  for (std::size_t i = 1 + length; i < size; ++i) dos::ScriptKey(data[i], 0);
  dos::ScriptKey('q', 16);
  try {
    LoadColorFile();
    const auto read = static_cast<std::size_t>(ColorScheme.SlotCount);
    if (size > 0 && read != std::min<std::size_t>(length, 9)) __builtin_trap();
    RunColorEditor();
  } catch (const dos::ProgramExit&) {
    // the keys ran out before Q
  }
  if (ColorScheme.SlotCount < 0 || ColorScheme.SlotCount > 9) __builtin_trap();
  std::error_code ignored;
  const auto saved = std::filesystem::file_size(dir / "quarvel.clr", ignored);
  if (!ignored && saved > 9 && saved != length) __builtin_trap();
  return 0;
}
