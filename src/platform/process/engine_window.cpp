/*
 * Decides whether an engine may start: the setting in the host configuration comes first and saves
 * the probe, otherwise an empty reason means yes and any other is reported on the screen.
 */
#include "platform/process/engine_window.h"

#include "platform/host/host_config.h"
#include "platform/posix/graphical_display.h"
#include "platform/posix/host_path.h"
#include "platform/process/host_program.h"

namespace dos {

bool EngineMayStart(const std::vector<std::string>& engine) {
  if (CurrentHostConfig().enginesWithoutDisplay) return true;
  const std::string reason = host::NoDisplayReason(host::ProbeDisplay());
  if (reason.empty()) return true;
  Report((engine.empty() ? std::string("DOOM") : HostBaseName(engine.front())) +
         " not started: no graphical display (" + reason + ").");
  return false;
}

}  // namespace dos
