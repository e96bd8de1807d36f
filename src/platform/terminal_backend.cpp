/*
 * Installs the stream backend on start; the first stop after a start prints the screen to standard
 * output and installs the headless backend.
 */
#include <unistd.h>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/stream_backend.h"

namespace dos {

namespace {
bool started = false;
}

void StartTerminalBackend() {
  detail::SetBackend(detail::MakeStreamBackend());
  started = true;
}

void StopTerminalBackend() {
  if (!started) return;
  started = false;
  detail::PrintScreenAsText(STDOUT_FILENO);
  detail::SetBackend(detail::MakeHeadlessBackend());
}

}  // namespace dos
