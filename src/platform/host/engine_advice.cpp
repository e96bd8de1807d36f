#include "platform/host/engine_advice.h"

#include <string_view>

#include "doom/engine_profile.h"
#include "platform/host/host_games.h"
#include "platform/posix/host_path.h"

namespace dos::host {

namespace {

// Below the screen's 80 columns, so that the line never wraps.
constexpr std::size_t LineColumns = 79;

// "chocolate-doom, crispy-doom or woof-doom"
std::string OneOf(const std::vector<std::string_view>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

std::string EngineName(const std::vector<std::string>& command, const EngineProfile& engine) {
  if (!engine.Name.empty()) return std::string(engine.Name);
  return command.empty() ? std::string() : HostBaseName(command[0]);
}

// The line that names the engine, or where a long name would not fit, the
// one without it.
std::string Fitted(std::string named, std::string unnamed) {
  return named.size() <= LineColumns ? named : unnamed;
}

}  // namespace

std::string NoNetworkGameLine(const std::vector<std::string>& command) {
  const EngineProfile& engine = EngineOfCommand(command);
  if (engine.Network != NetProtocol::None) return {};
  const std::string need = "Network games need " + OneOf(NetworkPackages());
  return Fitted(need + ", not " + EngineName(command, engine) + ".", need + ".");
}

std::string LackedSwitchLine(const std::vector<std::string>& command,
                             const std::vector<std::string>& words) {
  const EngineProfile& engine = EngineOfCommand(command);
  const std::string_view lacked = LackedSwitch(engine, words);
  if (lacked.empty()) return {};
  const std::string rest =
      " lacks " + std::string(lacked) + ": install " + OneOf(PackagesTaking(lacked)) + ".";
  return Fitted(EngineName(command, engine) + rest, "The engine" + rest);
}

}  // namespace dos::host
