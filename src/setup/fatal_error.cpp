/*
 * Leaves any graphics mode before printing, so that the message appears as text.
 */
#include "setup/fatal_error.h"

#include "platform/program.h"
#include "platform/screen.h"
#include "platform/video.h"

void FatalError(std::string_view message) {
  dos::BiosSetVideoMode(0x03);
  dos::WriteLn("ERROR");
  dos::WriteLn(message.substr(0, 80));
  dos::Halt(0);
}
