#include "launch/text_field_panel.h"

#include "platform/screen.h"
#include "ui/color_scheme.h"
#include "ui/screen_layer.h"

void DrawTextFieldPanel() {
  dos::SetTextAttr(ColorScheme.Slot[3]);
  ClearBox(15, 10, 65, 14);
  dos::SetTextAttr(ColorScheme.Slot[4]);
  DrawFrame(15, 10, 50, 4, 15);
  dos::GotoXY(22, 12);
  dos::SetTextAttr(ColorScheme.Slot[5]);
}
