/*
 * Starts a host engine as the server or a client of a network game. GameEngineCommand picks the
 * engine from the driver's arguments, and RunNetgame takes that command through its checks, reads
 * the request, settles the host and runs the engine until it exits. Checks that can refuse the
 * game come before the search, so that other players are not kept waiting for a game that cannot
 * start here.
 */
#include "platform/netgame/netgame_engine.h"

#include "doom/doom_switches.h"
#include "doom/dos_files.h"
#include "platform/bios/screen.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/host/engine_advice.h"
#include "platform/host/engine_saves.h"
#include "platform/host/host_config.h"
#include "platform/host/host_games.h"
#include "platform/netgame/netgame_lobby.h"
#include "platform/netgame/netgame_meeting.h"
#include "platform/posix/host_path.h"
#include "platform/process/engine_window.h"
#include "platform/process/host_program.h"
#include "platform/text/argument_words.h"

namespace dos {

namespace {

// `first` is taken by value, so the caller's list stays as it was and calls can be nested.
std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The slot a saved game's switches load, -1 when they name none.
int LoadedSlot(const std::vector<std::string>& words) {
  // The first -loadgame that has a value decides; later ones are not looked at.
  for (const SwitchWords& item : ReadDoomSwitches(words)) {
    if (item.Switch != DoomSwitch::LoadGame || item.Values == 0) continue;
    const std::string& slot = words[item.At + 1];
    // At most three digits are accepted, which keeps std::stoi within range: "12" gives 12, while
    // "1234" and "x" give -1.
    const bool number =
        slot.size() < 4 && !slot.empty() && slot.find_first_not_of("0123456789") == slot.npos;
    return number ? std::stoi(slot) : -1;
  }
  return -1;
}

// A saved game is of the game that saved it in that slot.
bool IsDoom2Game(const std::vector<std::string>& words) {
  // Switches that name the game settle it without a look at the saves. Otherwise the save in the
  // slot decides, and without one the first game of the folder; front() needs that list to hold at
  // least one.
  if (const auto mission = MissionOfSwitches(words)) return *mission == GameMission::Doom2;
  const std::string folder = GetCurrentDir();
  const auto save = host::FolderSavedGame(folder, LoadedSlot(words));
  return (save ? save->game : host::FolderGames(folder).front()) == Doom2Program.Command;
}

}  // namespace

std::optional<HostCommand> GameEngineCommand(std::string_view arguments) {
  const bool doom2 = IsDoom2Game(SplitArguments(arguments));
  const std::string here = HostWorkingDirectory();
  // The wanted game's command is tried first, the other one only when the first is not found.
  for (const std::string_view key : {doom2 ? Doom2Program.Command : DoomProgram.Command,
                                     doom2 ? DoomProgram.Command : Doom2Program.Command}) {
    if (auto command = HostCommandIn(key, here)) return command;
  }
  return std::nullopt;
}

int RunNetgame(NetDriver driver, const HostCommand& command, std::string_view arguments) {
  // Refusal lines are shown even when there is a command to run; only an empty argv ends the start
  // here.
  for (const std::string& line : command.refusal) Say(line);
  if (command.argv.empty()) return 1;
  const std::vector<std::string>& engine = command.argv;
  const std::vector<std::string> words = SplitArguments(arguments);
  // Both lines are worked out before the loop, and the first that is not empty is shown and ends
  // the start.
  for (const std::string& refusal :
       {host::NoNetworkGameLine(engine), host::LackedSwitchLine(engine, words)}) {
    if (!refusal.empty()) {
      Say(refusal);
      return EngineNotStarted;
    }
  }
  const NetworkConfig& network = CurrentHostConfig().network;
  NetgameRequest request;
  if (const std::string error = ReadNetgameRequest(driver, words, network, request);
      !error.empty()) {
    Say(error);
    return 1;
  }
  // Before anyone is told of a game that would not be seen.
  if (!EngineMayStart(engine)) return EngineNotStarted;
  MeetingPlan plan = PlanMeeting(request, network.port);
  // These engines play over UDP, hence false. The plan keeps askEngines at true, so a server
  // already running on the game's port is found as well.
  const std::string host = SettleHost(request, plan, false);
  const std::vector<std::string> head = Joined(engine, network.arguments);
  if (host.empty()) {
    if (const std::string taken = HostPortTaken(request, false); !taken.empty()) {
      Say(taken);
      return 1;
    }
    Say("Hosting a game of " + std::to_string(request.players) + " players on UDP port " +
        std::to_string(plan.gamePort) + ".");
    Say(WhereOthersReachThisHost(request));
    // A named local, so that it goes on announcing while RunHostCommand waits for the engine, and
    // stops when this function returns.
    const HostBeacon beacon(plan, false);
    // The engine's HostSwitches go to the hosting side only; a joining engine is started without
    // them.
    const auto& rules = host::EngineOfCommand(engine).HostSwitches;
    return RunHostCommand(Joined(Joined(head, {rules.begin(), rules.end()}),
                                 {"-privateserver", "-port", std::to_string(plan.gamePort),
                                  "-nodes", std::to_string(request.players)}),
                          request.gameArguments);
  }
  const std::string address = host + ":" + std::to_string(plan.gamePort);
  Say("Joining the game at " + address + ".");
  return RunHostCommand(Joined(head, {"-connect", address}), request.gameArguments);
}

}  // namespace dos
