/*
 * Gathers facts about the environment, the terminal and the graphics devices, and turns them into
 * a verdict: an empty string when one way to show a window exists, otherwise a short reason.
 * ProbeDisplay does all the looking; NoDisplayReason judges only the facts it is handed.
 */
#include "platform/posix/graphical_display.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#ifdef __linux__
#include <linux/kd.h>
#include <sys/ioctl.h>
#endif

namespace dos::host {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as not set.
  return value != nullptr && *value != '\0';
}

bool OnLinuxConsole() {
#ifdef __linux__
  // One or two of these may be redirected: with output in a pipe, stdin can still be the console.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    int mode = 0;
    // Only a virtual console answers the keyboard driver's question.
    if (isatty(fd) && ioctl(fd, KDGETMODE, &mode) == 0) return true;
  }
#endif
  return false;
}

bool HasKmsDevice() {
  for (int card = 0; card < 16; ++card) {
    const std::string path = "/dev/dri/card" + std::to_string(card);
    if (access(path.c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

}  // namespace

DisplayFacts ProbeDisplay() {
  DisplayFacts facts;
  facts.x11 = IsSet("DISPLAY");
  facts.wayland = IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET");
  facts.namedDriver = IsSet("SDL_VIDEODRIVER") || IsSet("SDL_VIDEO_DRIVER");
  facts.linuxConsole = OnLinuxConsole();
  // Cards are looked for only on a console, so false elsewhere says nothing about the hardware.
  facts.kmsDevice = facts.linuxConsole && HasKmsDevice();
  return facts;
}

std::string NoDisplayReason(const DisplayFacts& facts) {
  if (facts.x11 || facts.wayland || facts.namedDriver) return {};
  if (facts.linuxConsole && facts.kmsDevice) return {};
  // Short, for one line of the screen with the engine's name.
  return facts.linuxConsole ? "no DISPLAY, WAYLAND_DISPLAY or KMS device"
                            : "no DISPLAY, WAYLAND_DISPLAY";
}

}  // namespace dos::host
