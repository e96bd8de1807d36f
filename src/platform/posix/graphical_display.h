#pragma once
// Whether a graphical program, such as an SDL engine, can show a window
// here: a display server (X11 or Wayland), the Linux console through KMS,
// or a video driver the user named.

#include <string>

namespace dos::host {

struct DisplayFacts {
  bool x11 = false;           // DISPLAY
  bool wayland = false;       // WAYLAND_DISPLAY, or WAYLAND_SOCKET from the compositor
  bool namedDriver = false;   // SDL_VIDEODRIVER (SDL 2) or SDL_VIDEO_DRIVER (SDL 3)
  bool linuxConsole = false;  // the terminal is a virtual console of Linux
  bool kmsDevice = false;     // a DRM card (/dev/dri/card*) open to this user
};

// The facts of this process: its environment, its terminal and devices.
DisplayFacts ProbeDisplay();

// Empty where a window can be shown; otherwise why not, for the player.
// SDL draws on the Linux console only through KMS (its kmsdrm driver): SDL 2
// and 3 have no frame buffer (/dev/fb0) driver.
std::string NoDisplayReason(const DisplayFacts& facts);

}  // namespace dos::host
