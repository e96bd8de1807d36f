#include "launch/startup.h"

#include "platform/program.h"
#include "platform/screen.h"

void StartUp() {
  dos::WriteLn("Quarvel: start-up is not built yet.");
  dos::Halt(200);
}
