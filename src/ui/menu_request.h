#pragma once
// The request block of the pick-list menu and the glow state it shares with
// the file browsers.

#include <array>
#include <cstdint>

#include "platform/text/pstring.h"

struct MenuRequestRecord {
  PString<80> HeadLine;
  PString<80> FootLine1;
  PString<80> FootLine2;
  PString<80> FootLine3;
  std::array<String255, 13> MenuItems;  // items 1..12; index 0 unused
  std::int16_t MenuItemCount = 0;
  std::int16_t MenuChoice = 0;
  bool KeepMenuChoice = false;
  bool MenuEscaped = false;
};

struct GlowStateRecord {
  std::int16_t GlowPosition = 0;
  bool GlowReverse = false;
};

extern MenuRequestRecord MenuRequest;
extern GlowStateRecord GlowState;
