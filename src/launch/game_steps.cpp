// The kind of game, and the deathmatch rules with their time limit.
#include <array>

#include "catalog/file_list.h"
#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "launch/replay_option.h"
#include "launch/wad_steps.h"
#include "launch/wizard_steps.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/screen_layer.h"

namespace {

// Minutes per map of the time-limit items, in menu order; -1 is no limit.
// The rules question's third item asks for a time limit instead.
constexpr std::int16_t TimeLimitItem = 3;

constexpr std::array<std::int16_t, 10> TimeLimitMinutes{0,  1,  2,  3,  5,
                                                        10, 20, 30, 60, TimeLimitNone};

void AskTimeLimit() {
  DrawBanner();
  MenuRequest.FootLine1 = "How long should each map last?";
  SetMenuItems({"1 Minute", "2 Minutes", "3 Minutes", "5 Minutes", "10 Minutes", "20 Minutes",
                "30 Minutes", "60 Minutes", "No Time Limit"});
  RunMenu();
  if (!MenuRequest.MenuEscaped) {
    LaunchChoices.TimeLimit = TimeLimitMinutes[static_cast<std::size_t>(MenuRequest.MenuChoice)];
  }
  DrawBanner();
}

}  // namespace

void RunGameTypeStep() {
  // The browsers' list stays empty until a later step scans a directory.
  FileListState.FileCount = 0;
  if (Settings.NetworkType != NetworkNever) {
    MenuRequest.FootLine1 = "  Which type of game do you want to play?";
    SetMenuItems({"Cooperative Play", "Cooperative With Respawn", "Deathmatch With Monsters",
                  "Deathmatch With No Monsters", "Deathmatch With Respawn",
                  "Load Network Save Game", "Play by yourself", "Play by yourself with Respawn"});
  } else {
    SetMenuItems({"Play by yourself", "Play by yourself with Respawn"});
  }
  RunMenuOfferingReplay();
  if (MenuRequest.MenuEscaped) {
    LaunchChoices.GameType = GameNone;
    GoBackFrom(StepGameType);
    return;
  }
  // Without network play the two single-play items stand for kinds 7 and 8.
  const std::int16_t offset = Settings.NetworkType == NetworkNever ? GameAlone - 1 : 0;
  LaunchChoices.GameType = static_cast<std::int16_t>(MenuRequest.MenuChoice + offset);
}

void RunDeathmatchRulesStep() {
  FileListState.FileCount = 0;
  PrepareWadList();
  if (!AsksDeathmatchRules()) {
    LaunchChoices.DmRules = DmRulesOriginal;
    return;
  }
  for (;;) {
    MenuRequest.HeadLine = "What version rules to you want to use?";
    SetMenuItems({"Deathmatch Original Rules", "Deathmatch v2.0 - Respawning Items!",
                  "Limit Each Map to a Specified Length of Time"});
    RunMenu();
    if (MenuRequest.MenuEscaped) {
      LaunchChoices.DmRules = DmRulesNone;
      GoBackFrom(StepDeathmatchRules);
      return;
    }
    if (MenuRequest.MenuChoice != TimeLimitItem) {
      LaunchChoices.DmRules = MenuRequest.MenuChoice;
      return;
    }
    AskTimeLimit();
  }
}
