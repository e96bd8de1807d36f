/*
 * Flushes the backend before suspending it for a child; resumes it afterwards.
 */
#include "platform/backend.h"
#include "platform/machine.h"

namespace dos {

void HandTerminalToChild() {
  detail::CurrentBackend().Flush();
  detail::CurrentBackend().Suspend();
}

void TakeTerminalBack() { detail::CurrentBackend().Resume(); }

}  // namespace dos
