/*
 * Runs a DOS network driver's game on a host engine instead. RunNetgame picks the configured
 * command from the game's switches, accepts it only if it belongs to the Chocolate Doom family,
 * and reads the request. It then searches for a host where needed, and starts the engine either as
 * server or as client. Problems found on the way are told to the player before it returns.
 */
#include "platform/netgame_engine.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/dos_names.h"
#include "platform/exec.h"
#include "platform/files.h"
#include "platform/host_config.h"
#include "platform/machine.h"
#include "platform/netgame_meeting.h"
#include "platform/screen.h"

namespace dos {

namespace {

bool HasFile(std::string_view name) {
  FindData found;
  return FindFirst(name, AttrAnyNonDirectory, found) == 0;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFamilyName(const std::string& name) {
  // The same netgame code, switches and protocol as Chocolate Doom.
  return name == "chocolate-doom" || name == "crispy-doom" || name == "woof" ||
         name == "nugget-doom";
}

// Where the command runs from: as given with a '/', else along PATH.
std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  for (const auto& dir : HostPathDirectories()) {
    const std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

void Say(const std::string& line) {
  WriteLn(line);
  Flush();
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

bool IsNumber(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// DOOM's switches always name the episode (-episode E, -warp E M); DOOM II's
// name a map alone (-warp 15) or nothing for its first map. A saved game
// names neither: then the folder tells, as the DOS drivers run the DOOM.EXE
// or DOOM2.EXE they find there.
bool IsDoom2Game(const std::vector<std::string>& words) {
  // Only remembered here, because a later -episode or -warp still decides the game.
  bool savedGame = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string word = names::Fold(words[i]);
    if (word == "-EPISODE") return false;
    if (word == "-WARP") {
      // Two numbers mean episode and map: "-warp 1 3" is DOOM, while "-warp 15 -skill 3" is DOOM
      // II.
      return !(i + 2 < words.size() && IsNumber(words[i + 1]) && IsNumber(words[i + 2]));
    }
    savedGame = savedGame || word == "-LOADGAME";
  }
  if (!savedGame) return true;
  const bool doomExe = HasFile("DOOM.EXE");
  const bool doom2Exe = HasFile("DOOM2.EXE");
  // One program alone settles it; with both or neither, the WAD files decide, and DOOM II needs
  // its own WAD with no DOOM WAD beside it.
  if (doomExe != doom2Exe) return doom2Exe;
  return HasFile("DOOM2.WAD") && !HasFile("DOOM.WAD") && !HasFile("DOOM1.WAD");
}

}  // namespace

// Falls back to the other game's command when the preferred one is missing or empty. The result
// points into the host configuration, so it is valid only while that entry stays unchanged.
const std::vector<std::string>* GameEngineCommand(std::string_view arguments) {
  const auto& commands = CurrentHostConfig().commands;
  const bool doom2 = IsDoom2Game(SplitArguments(arguments));
  const char* const order[] = {doom2 ? "doom2" : "doom", doom2 ? "doom" : "doom2"};
  for (const char* key : order) {
    if (auto found = commands.find(key); found != commands.end() && !found->second.empty()) {
      return &found->second;
    }
  }
  return nullptr;
}

bool IsChocolateDoomFamily(const std::vector<std::string>& command) {
  if (command.empty()) return false;
  if (IsFamilyName(BaseName(command[0]))) return true;
  // Debian's /usr/games/doom is a link to the engine chosen for it.
  const std::string path = ProgramPath(command[0]);
  char resolved[PATH_MAX];
  // Follows links to the real file, so a link named "doom" counts by the engine it leads to; a
  // command that is not found or cannot be resolved is refused.
  return !path.empty() && realpath(path.c_str(), resolved) != nullptr &&
         IsFamilyName(BaseName(resolved));
}

int RunNetgame(NetDriver driver, std::string_view arguments) {
  const std::vector<std::string>* engine = GameEngineCommand(arguments);
  // A missing command comes back as a negative DOS error without a message, whereas the failures
  // below print one and return 1.
  if (engine == nullptr) return -ErrFileNotFound;
  if (!IsChocolateDoomFamily(*engine)) {
    Say("Cannot start a network game with " + (*engine)[0] +
        ": Quarvel sets up network games of chocolate-doom, crispy-doom, woof and nugget-doom.");
    return 1;
  }
  const NetworkConfig& network = CurrentHostConfig().network;
  NetgameRequest request;
  if (const std::string error =
          ReadNetgameRequest(driver, SplitArguments(arguments), network, request);
      !error.empty()) {
    Say(error);
    return 1;
  }
  MeetingPlan plan;
  plan.meetingPort = MeetingPort(network.port);
  plan.gamePort = request.gamePort;
  plan.ticket = NewMeetingTicket();
  std::string host = request.address;
  if (request.role != NetgameRequest::Role::Host && host.empty()) {
    // Meet may become the host when the search finds nobody, Join may not. A successful search
    // with an empty name means this instance hosts.
    plan.mayHost = request.role == NetgameRequest::Role::Meet;
    Say("Looking for a network game on UDP port " + std::to_string(plan.gamePort) + "...");
    const auto found = FindGameHost(plan);
    if (!found) {
      Say("No network game answered on UDP port " + std::to_string(plan.gamePort) + ".");
      return 1;
    }
    host = *found;
  }
  // The configured arguments follow the engine's own, ahead of the network switches added below.
  const std::vector<std::string> head = Joined(*engine, network.arguments);
  if (host.empty()) {
    Say("Hosting a game of " + std::to_string(request.players) + " players on UDP port " +
        std::to_string(plan.gamePort) + ".");
    // Lives until RunHostCommand has returned, so the beacon lasts as long as that call.
    const HostBeacon beacon(plan, false);
    // Two players on port 5000 add "-privateserver -port 5000 -nodes 2" before the game's own
    // arguments.
    return RunHostCommand(Joined(head, {"-privateserver", "-port", std::to_string(plan.gamePort),
                                        "-nodes", std::to_string(request.players)}),
                          request.gameArguments);
  }
  const std::string address = host + ":" + std::to_string(plan.gamePort);
  Say("Joining the game at " + address + ".");
  // The joining side passes no player count; only the hosting branch sets -nodes.
  return RunHostCommand(Joined(head, {"-connect", address}), request.gameArguments);
}

}  // namespace dos
