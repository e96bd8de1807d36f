/*
 * Moves a run into the DOS directory it is handed, and ends it with a message where that directory
 * can not be written. The write test and the refusal both speak of the current directory, so the
 * move has to come first.
 */
#include "app/given_directory.h"

#include <unistd.h>

#include "app/user_drive.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/program.h"
#include "platform/host/typed_folder.h"
#include "platform/posix/host_path.h"

namespace dos {

void EnterGivenDirectory(const std::string& dosDir) {
  const std::string inherited = HostWorkingDirectory();
  SetHostStartDirectory(inherited);
  static_cast<void>(MountUserFolder(false));
  // The length is tested before the second character is read. ChangeDir can fail after ChangeDrive
  // has worked, hence the return to the inherited directory.
  if (dosDir.size() < 2 || dosDir[1] != ':' || ChangeDrive(dosDir[0]) != 0 ||
      ChangeDir(dosDir) != 0) {
    static_cast<void>(ChangeHostDirectory(inherited));
  }
}

bool CanWriteCurrentDirectory() { return access(".", W_OK) == 0; }

void RefuseUnwritableDirectory() {
  ClrScr();
  WriteLn("Quarvel can not load itself back in " + GetCurrentDir() + ", where DOOM ran:");
  WriteLn("it would keep DOOMTMP.BAT there, and you can not write in that folder.");
  WriteLn("Make the folder writable for you, or type QUARVEL /C and answer");
  WriteLn("\"No, only make Quarvel load once.\"");
  WriteLn();
  Write("Press any key.");
  // An extended key arrives as 0 and then a second code, and both are taken.
  if (ReadKey() == 0) ReadKey();
  WriteLn();
  Halt(200);
}

}  // namespace dos
