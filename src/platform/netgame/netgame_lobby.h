#pragma once
// What the player sees while a network game is settled: the search for its
// host, whom it waits for, and Esc to leave the wait; on the host, that the
// game's port is free before it is announced, and where the others reach it.

#include <string>

#include "platform/netgame/netgame_meeting.h"
#include "platform/netgame/netgame_request.h"

namespace dos {

// A line for the player, shown at once: the lobby's and the games' messages.
void Say(const std::string& line);

// The meeting of the request's game, on the ports of host.ini's base port.
MeetingPlan PlanMeeting(const NetgameRequest& request, int basePort);

// The host to join: the request's address, or one found on the local
// network; empty when this instance hosts. Esc during the search ends the
// run as Esc at Quarvel's questions does.
std::string SettleHost(const NetgameRequest& request, MeetingPlan& plan, bool tcp);

// Before this instance announces that it hosts: which port is taken and
// what to change, when another program holds the game's port; else empty.
std::string HostPortTaken(const NetgameRequest& request, bool tcp);

// The line that tells the player where the others reach this host.
std::string WhereOthersReachThisHost(const NetgameRequest& request);

}  // namespace dos
