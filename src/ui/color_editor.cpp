#include "ui/color_editor.h"

#include "platform/program.h"
#include "platform/screen.h"

void RunColorEditor() {
  dos::WriteLn("Quarvel: the colour editor is not built yet.");
  dos::Halt(200);
}
