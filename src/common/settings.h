#pragma once
// The program settings: the configuration values with their start-up
// defaults, and the few values start-up records about the run.

#include <array>
#include <cstdint>

#include "common/setting_codes.h"
#include "doom/game_profile.h"
#include "platform/text/pstring.h"

struct PhoneBookEntry {
  PString<20> Name;
  PString<20> Number;  // empty: entry not in use
};

struct ProgramSettings {
  bool IsDoom2 = false;
  std::int16_t DoomVersion = DoomV1666;  // DoomVersionCode
  PString<45> DehDir;
  PString<45> DoomDir;
  std::uint8_t ReloadMode = ReloadOnce;         // ReloadOnce, anything else reload
  std::int16_t NetworkType = NetworkModem;      // NetworkTypeCode
  std::int16_t ComPort = 1;                     // 1..4, ComPortAsk
  String255 IpxPort;                            // empty: ask
  std::int16_t CallWaiting = CallWaitingNever;  // CallWaitingCode
  String255 WadDir = "FiRsT";                   // "FiRsT": no configuration loaded in this run
  std::array<std::uint16_t, 2> DriveMask{0, 0};
  std::array<PhoneBookEntry, 10> PhoneBook{};  // entries 1..9; index 0 unused
  bool HasFullEpisodes = false;
  String255 HomeDir;
  String255 ProgramDir;
  std::uint16_t SavedTextAttr = 0;
};

extern ProgramSettings Settings;

// The profile of the installed game, as Settings.IsDoom2 chooses it.
const GameProfile& InstalledGame();
