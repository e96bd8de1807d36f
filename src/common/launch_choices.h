#pragma once
// The launch wizard's answers and step machine. The network values it also
// asks for (NetworkType, ComPort, IpxPort, CallWaiting) are the settings
// themselves: the wizard starts from the configured values and changes them
// for this launch only.

#include <array>
#include <cstdint>

#include "common/setting_codes.h"
#include "platform/text/pstring.h"

inline constexpr int ExternalWadCapacity = 10;

struct LaunchChoicesRecord {
  std::int16_t IpxPlayers = 0;
  std::int16_t GameType = GameNone;        // GameTypeCode
  std::int16_t DmRules = DmRulesNone;      // DmRulesCode
  std::int16_t TimeLimit = TimeLimitNone;  // minutes
  std::int16_t Episode = 0;                // 1..3, EpisodeExternalWad
  std::int16_t ExternalWadCount = 0;
  std::array<PString<100>, ExternalWadCapacity + 1> ExternalWadList{};  // 1..10
  bool AutoWarpFound = false;
  std::int16_t MapChoice = 0;
  std::int16_t Skill = 0;
  bool FastMonsters = false;
  std::int16_t TurboPercent = TurboNormal;
  std::int16_t SaveSlot = 0;
  std::int16_t ModemAction = 0;  // ModemActionCode
  String255 DialNumber;
};

struct WizardStateRecord {
  std::int16_t WizardStep = 0;
  std::int16_t BackStep = 0;
  bool GoBack = false;
  std::int16_t ReplayState = ReplayOffered;  // ReplayStateCode
  // The phone-book question: whether a listed number was picked, and the
  // numbers of the listed entries in menu order (1..9).
  bool PhoneNumberPicked = false;
  std::array<PString<20>, 10> DialList{};
};

extern LaunchChoicesRecord LaunchChoices;
extern WizardStateRecord WizardState;
