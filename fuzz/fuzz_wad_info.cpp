// The WAD information file's reader, repair and store on any file contents.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "common/settings.h"
#include "launch/program_state.h"
#include "own_directory.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once for the process, while the machine and program state below are reset for each input.
  static const std::filesystem::path dir = fuzz::OwnDirectory();
  dos::ResetMachine();
  ResetProgramState();
  const std::string home = dos::DosPathOf(dir.string());
  Settings.HomeDir = home;
  const char* names[] = {"A.WAD       ", "B.WAD       ", "..          "};
  // The count is raised before it serves as the index, so FileCount ends on the last name stored.
  for (const char* name : names) {
    FileListState.FileList[static_cast<std::size_t>(++FileListState.FileCount)] = name;
  }
  // The stream is a temporary and closes at the end of this statement, so the bytes are on disk
  // before ReadWadInfo looks for them.
  std::ofstream(dir / "QUARVEL.WDI", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    ReadWadInfo(home);
    StoreWadInfo(home + "\\A.WAD       ", 1, 1, -1);
    std::uint32_t length = 0;
    dos::File file;
    // The length is judged only when the file opened and gave its size. A ProgramExit thrown
    // earlier skips this check and counts as a normal end.
    if (dos::FileOpenRead(file, home + "\\QUARVEL.WDI") == 0 && dos::FileSize(file, length) == 0 &&
        length % WadInfoRecordSize != 0) {
      __builtin_trap();  // the repaired file holds whole records only
    }
  } catch (const dos::ProgramExit&) {
  }
  return 0;
}
