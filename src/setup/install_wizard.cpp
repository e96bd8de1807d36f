#include "setup/install_wizard.h"

#include "platform/program.h"
#include "platform/screen.h"

void RunInstallWizard() {
  dos::WriteLn("Quarvel: the install wizard is not built yet.");
  dos::Halt(200);
}
