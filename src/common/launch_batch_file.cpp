/*
 * Opens the batch file by its bare name first, so only a failed open stays silent; close and erase
 * results go to CheckIo.
 */
#include "common/launch_batch_file.h"

#include "common/settings.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"

void RemoveLaunchBatch() {
  Settings.HomeDir = dos::GetCurrentDir();
  dos::File file;
  if (dos::FileOpenRead(file, LaunchBatchName) != dos::ErrNone) return;
  dos::CheckIo(dos::FileClose(file), "DOOMTMP.BAT");
  dos::CheckIo(dos::FileErase(LaunchBatchName), "DOOMTMP.BAT");
}
