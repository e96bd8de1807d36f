/*
 * Keeps the current mode number; setting a text mode, even the current one, also resets the window
 * to the full screen and clears it.
 */
#include "platform/video.h"

#include "platform/screen.h"

namespace dos {

namespace {
std::uint8_t currentMode = 3;
}

void BiosSetVideoMode(std::uint8_t mode) {
  currentMode = mode;
  if (IsTextMode()) {
    Window(1, 1, ScreenColumns, ScreenRows);
    ClrScr();
  }
}

std::uint8_t BiosGetVideoMode() { return currentMode; }
bool IsTextMode() { return currentMode == 3 || currentMode == 7; }
std::string EncodeGraphicsForTerminal(int /*columns*/, int /*rows*/) { return {}; }
void ResetVideo() { currentMode = 3; }

}  // namespace dos
