/*
 * Resets the host configuration, then parses the file into a local copy and puts it in force only
 * when all of it parsed.
 */
#include "app/host_config_file.h"

#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/posix/host_path.h"

namespace dos {

std::string LoadHostConfig() {
  ResetHostConfig();
  const std::string path = HostConfigPath();
  if (path.empty()) return {};
  const auto text = ReadHostFile(path);
  if (!text) return {};
  HostConfig parsed;
  // An error returns before any drive is mounted, so the defaults stay.
  if (auto error = ParseHostConfig(*text, path, parsed)) return error->message;
  for (const auto& [letter, dir] : parsed.drives) MountDrive(letter, dir);
  SetHostConfig(std::move(parsed));
  return {};
}

}  // namespace dos
