// The configuration reader on any bytes: whatever the length bytes say, it
// reads inside the record and stores inside the settings.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "launch/program_state.h"
#include "common/settings.h"
#include "setup/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetProgramState();
  ConfigRecord record;
  std::copy_n(data, std::min(size, ConfigRecordSize), record.Bytes.begin());
  if (CopyConfigRecord(record)) {
    // A record read whole is stored back unchanged when read again.
    const ConfigRecord stored = BuildConfigRecord();
    if (!CopyConfigRecord(stored) || BuildConfigRecord().Bytes != stored.Bytes) __builtin_trap();
  }
  return 0;
}
