#include "platform/posix/graphical_display.h"

#include <gtest/gtest.h>

namespace {

using dos::host::DisplayFacts;
using dos::host::NoDisplayReason;

// SDL's video drivers on Linux: X11, Wayland, KMS on a console, and the
// ones the user names (dummy, offscreen, kmsdrm anywhere).
TEST(GraphicalDisplay, AWindowWhereSdlHasADriverThatCanShowIt) {
  const struct {
    DisplayFacts facts;
    bool window;
  } cases[] = {
      {{}, false},  // ssh, or a text console without KMS
      {{.x11 = true}, true},
      {{.wayland = true}, true},
      {{.namedDriver = true}, true},
      {{.linuxConsole = true, .kmsDevice = true}, true},
      {{.linuxConsole = true}, false},
      {{.kmsDevice = true}, false},  // a graphics card, but the terminal is a pty (ssh, tmux)
  };
  for (const auto& c : cases) {
    const DisplayFacts& f = c.facts;
    SCOPED_TRACE(testing::Message()
                 << f.x11 << f.wayland << f.namedDriver << f.linuxConsole << f.kmsDevice);
    EXPECT_EQ(NoDisplayReason(f).empty(), c.window) << NoDisplayReason(f);
  }
  EXPECT_EQ(NoDisplayReason({}), "no DISPLAY, WAYLAND_DISPLAY");
  EXPECT_EQ(NoDisplayReason({.linuxConsole = true}), "no DISPLAY, WAYLAND_DISPLAY or KMS device");
}

}  // namespace
