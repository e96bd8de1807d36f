/*
 * Clears the box before framing it, and sets the heading colour last because that colour must
 * outlast the call.
 */
#include "launch/text_field_panel.h"

#include "common/setting_codes.h"
#include "platform/bios/screen.h"
#include "ui/color_scheme.h"
#include "ui/screen_layer.h"

void DrawTextFieldPanel() {
  dos::SetTextAttr(ColorScheme.Slot[SlotPanel]);
  ClearBox(15, 10, 65, 14);
  dos::SetTextAttr(ColorScheme.Slot[SlotFrame]);
  DrawFrame(15, 10, 50, 4, 15);
  dos::GotoXY(22, 12);
  dos::SetTextAttr(ColorScheme.Slot[SlotHeading]);
}
