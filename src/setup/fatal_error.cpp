/*
 * Returns to text mode before printing, since a picture's graphics mode may be on.
 */
#include "setup/fatal_error.h"

#include "platform/bios/screen.h"
#include "platform/bios/video.h"
#include "platform/dos/program.h"

void FatalError(std::string_view message) {
  dos::BiosSetVideoMode(0x03);
  dos::WriteLn("ERROR");
  dos::WriteLn(message.substr(0, 80));
  dos::Halt(0);
}
