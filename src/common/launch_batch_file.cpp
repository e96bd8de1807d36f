/*
 * Looks for the launch batch by its bare name, so both routines act on whatever directory is
 * current; opening it for reading serves as the test that there is something to delete.
 */
#include "common/launch_batch_file.h"

#include "common/settings.h"
#include "platform/files.h"
#include "platform/program.h"

void RemoveLaunchBatch() {
  Settings.HomeDir = dos::GetCurrentDir();
  dos::File file;
  if (dos::FileOpenRead(file, LaunchBatchName) != dos::ErrNone) return;
  dos::CheckIo(dos::FileClose(file), "DOOMTMP.BAT");
  dos::CheckIo(dos::FileErase(LaunchBatchName), "DOOMTMP.BAT");
}

void CheckLaunchIo(int errorNumber, std::string_view where) {
  if (errorNumber == dos::ErrNone) return;
  static_cast<void>(dos::FileErase(LaunchBatchName));  // there may be none
  dos::FatalIoError(errorNumber, where);
}
