#pragma once
// Names for the numbers that the settings, the launch answers and the colour
// scheme hold. The fields keep their plain numeric types, so what is stored
// and compared is the same number; the names say what it means.

#include <cstddef>
#include <cstdint>

#include "platform/dos/program.h"

// Settings.NetworkType; "ask" and "never" come only from the configuration.
enum NetworkTypeCode : std::int16_t {
  NetworkModem = 1,
  NetworkNullModem = 2,
  NetworkIpx = 3,
  NetworkAsk = 4,
  NetworkNever = 5,
};

// Settings.ComPort: 1..4 are COM1..COM4.
inline constexpr std::int16_t ComPortAsk = 5;

// Settings.CallWaiting: whether *70 goes before the number dialled.
enum CallWaitingCode : std::int16_t {
  CallWaitingNever = 1,
  CallWaitingAlways = 2,
  CallWaitingAsk = 3,
};

// Settings.DoomVersion.
enum DoomVersionCode : std::int16_t {
  DoomV11 = 1,  // v1.0 or v1.1
  DoomV12 = 2,
  DoomV1666 = 3,
};

// Settings.ReloadMode: any other value reloads after every game.
inline constexpr std::uint8_t ReloadOnce = 1;

// LaunchChoices.GameType, in the order of the kind-of-game question.
enum GameTypeCode : std::int16_t {
  GameNone = 0,
  GameCooperative = 1,
  GameCooperativeRespawn = 2,
  GameDeathmatchMonsters = 3,
  GameDeathmatchNoMonsters = 4,
  GameDeathmatchRespawn = 5,
  GameNetworkSave = 6,
  GameAlone = 7,
  GameAloneRespawn = 8,
};

// LaunchChoices.DmRules.
enum DmRulesCode : std::int16_t {
  DmRulesNone = 0,
  DmRulesOriginal = 1,
  DmRulesRespawningItems = 2,  // DOOM's -altdeath
};

// LaunchChoices.TimeLimit when the maps have none.
inline constexpr std::int16_t TimeLimitNone = -1;

// LaunchChoices.Episode: external WADs chosen, until the next question
// replaces it by an episode.
inline constexpr std::int16_t EpisodeExternalWad = 4;

// LaunchChoices.SaveSlot after Esc in the saved-game question (slots are 0..5).
inline constexpr std::int16_t SaveSlotNone = -1;

// LaunchChoices.TurboPercent at normal speed.
inline constexpr std::int16_t TurboNormal = 100;

// LaunchChoices.ModemAction.
enum ModemActionCode : std::int16_t {
  ModemDial = 1,
  ModemAnswer = 2,
  ModemConnected = 3,
};

// WizardState.ReplayState.
enum ReplayStateCode : std::int16_t {
  ReplayOffered = 0,  // no question answered yet
  ReplayAnswered = 1,
  ReplayChosen = 2,
};

// LineEditor.EditExitCode.
enum EditExitCodeValue : std::uint8_t {
  EditAccepted = 0,     // Enter
  EditCancelled = 200,  // Esc or Alt+X
};

// The exit code that tells DOOMRUN.BAT not to launch DOOM.
using dos::ExitNoLaunch;

// The roles of the colour scheme's slots (ColorScheme.Slot[1..9]).
enum ColorSlot : std::size_t {
  SlotScreen = 1,  // the banner's and the colour sample's whole screen
  SlotSpare2 = 2,  // drawn with by no screen
  SlotPanel = 3,   // inside menu frames and text-field panels
  SlotFrame = 4,
  SlotHeading = 5,  // heading and foot lines around a menu or list
  SlotItem = 6,
  SlotGlow = 7,   // the lit characters of the selected item
  SlotTitle = 8,  // the banner's title and the colour screens' help lines
  SlotSpare9 = 9,
};

constexpr bool IsDeathmatch(std::int16_t gameType) {
  return gameType >= GameDeathmatchMonsters && gameType <= GameDeathmatchRespawn;
}

// Played over a connection (the kinds before "Play by yourself").
constexpr bool IsNetworkGame(std::int16_t gameType) { return gameType < GameAlone; }

// A connection through a COM port: modem or null-modem cable.
constexpr bool IsSerialNetwork(std::int16_t networkType) { return networkType < NetworkIpx; }
