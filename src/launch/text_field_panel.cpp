#include "launch/text_field_panel.h"

#include "platform/screen.h"
#include "ui/color_scheme.h"
#include "ui/screen_layer.h"

void DrawTextFieldPanel() {
  DrawTextFieldPanel(ColorScheme.Slot[3], ColorScheme.Slot[4], ColorScheme.Slot[5]);
}

void DrawTextFieldPanel(std::uint8_t panel, std::uint8_t frame, std::uint8_t prompt) {
  dos::SetTextAttr(panel);
  ClearBox(15, 10, 65, 14);
  dos::SetTextAttr(frame);
  DrawFrame(15, 10, 50, 4, 15);
  dos::GotoXY(22, 12);
  dos::SetTextAttr(prompt);
}
