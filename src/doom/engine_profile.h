#pragma once
// The DOOM engines Quarvel starts, one profile per engine family: how it is
// found and told the IWAD, which of DOS DOOM's switches it takes, where it
// keeps its saved games, and how it plays network games. Discovery, single
// play, saved games and network games all read these rows; a new family is
// a new row.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doom/engine_saves.h"

// How an engine plays network games.
enum class NetProtocol : std::uint8_t {
  None,
  ChocolateDoom,  // Chocolate Doom's: -privateserver / -connect, one UDP port
};

struct EngineProfile {
  std::string_view Name{};     // as players know it: "Chocolate Doom"
  std::string_view Program{};  // the program's file name on the host
  std::string_view Package{};  // the Debian package that installs it; empty when none does
  std::string_view IwadSwitch = "-iwad";  // how it is told the IWAD
  // Known to take DOS DOOM's switches as they are, but for those it lacks.
  bool TakesDosSwitches = false;
  std::span<const std::string_view> Lacks{};
  EngineSaves Saves{};  // where it keeps its saved games, under which names
  NetProtocol Network = NetProtocol::None;
  // Added when it hosts a network game, so that every engine of its protocol
  // plays the same game.
  std::span<const std::string_view> HostSwitches{};
};

// The known families, in the order discovery prefers them: those that take
// DOS DOOM's command line as it is first.
std::span<const EngineProfile> EngineProfiles();

// Debian's name for the engine its alternatives system picked (a link to
// one of the programs above); discovery tries it after all of them.
inline constexpr std::string_view AlternativesEngine = "doom";

// The first of `words` that is a switch the engine lacks; empty when there
// is none.
std::string_view LackedSwitch(const EngineProfile& engine, std::span<const std::string> words);

// The Debian packages of the engines that take a DOS DOOM switch as it is,
// and of those that play network games, in the order of EngineProfiles.
std::vector<std::string_view> PackagesTaking(std::string_view dosSwitch);
std::vector<std::string_view> NetworkPackages();

// The profile of a program, by its file name ("crispy-doom"); an engine of
// no known family gets UnknownEngine, which takes nothing for granted.
const EngineProfile& EngineProfileOf(std::string_view programName);
extern const EngineProfile UnknownEngine;
