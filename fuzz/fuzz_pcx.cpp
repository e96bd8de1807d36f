// The title picture's PCX decoder on any file contents: it shows what it
// can, or ends the program with a message, and never reaches out of bounds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "launch/program_state.h"
#include "own_directory.h"
#include "platform/bios/video.h"
#include "platform/dos/program.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"
#include "setup/title_picture.h"
#include "setup/title_picture_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = [] {
    const auto& own = fuzz::OwnDirectory();
    std::filesystem::current_path(own);
    return own;
  }();
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  ResetProgramState();
  std::ofstream(dir / "QUARVEL.PCX", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  dos::ScriptKey(13, 28);
  ReserveLineBuffer();
  try {
    ShowTitlePicture("QUARVEL.PCX");
    dos::RenderVideo();
  } catch (const dos::ProgramExit& exit) {
    // a refused picture: FatalError's exit code 0, and text mode again
    if (exit.code != 0 || !dos::IsTextMode()) __builtin_trap();
  }
  ReleaseLineBuffer();
  return 0;
}
