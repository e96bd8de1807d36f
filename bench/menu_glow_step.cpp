// What one step of the menu's glow costs: terminal bytes sent by the
// difference renderer, and the time to rewrite the selected item.
#include <chrono>
#include <cstdio>

#include "launch/program_state.h"
#include "platform/bios/screen.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"
#include "platform/terminal/terminal_renderer.h"
#include "ui/color_scheme.h"
#include "ui/menu.h"
#include "ui/screen_layer.h"

int main() {
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  ResetProgramState();
  DrawBanner();
  const char* item = "Hurt me plenty";
  dos::SetTextAttr(ColorScheme.Slot[6]);
  dos::GotoXY(33, 12);
  dos::Write(item);

  dos::TerminalRenderer renderer;
  // The first frame drawn by this new renderer gives the full-screen figure, and it must come
  // before the loop so that the steps are counted as differences from it.
  const std::size_t full = renderer.Render(dos::ScreenFrame::Capture()).size();
  std::size_t bytes = 0;
  constexpr int steps = 1000;
  for (int i = 0; i < steps; ++i) {
    dos::GotoXY(33, 12);
    // The second argument runs from 1 to 14 and wraps: i = 13 gives 14, i = 14 gives 1, so no two
    // steps in a row pass the same value.
    WriteGlowing(item, static_cast<std::uint8_t>(1 + i % 14));
    bytes += renderer.Render(dos::ScreenFrame::Capture()).size();
  }
  std::printf("full screen: %zu bytes; glow step: %.1f bytes on average\n", full,
              static_cast<double>(bytes) / steps);

  constexpr int writes = 200000;
  const auto start = std::chrono::steady_clock::now();
  // Nothing is captured or rendered here, so the time per write covers just the cursor move and
  // WriteGlowing.
  for (int i = 0; i < writes; ++i) {
    dos::GotoXY(33, 12);
    WriteGlowing(item, static_cast<std::uint8_t>(1 + i % 14));
  }
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  std::printf("WriteGlowing of a 14-character item: %.0f ns\n", took.count() / writes);
}
