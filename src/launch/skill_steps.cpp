// Skill, fast monsters and turbo speed.
#include <array>

#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "launch/wizard_steps.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/screen_layer.h"

namespace {

// Indexed by the answer to AskTurbo, so the order must follow its items: item 1 gives TurboNormal,
// item 5 gives 150. Entry 0 only fills the place before the first item.
constexpr std::array<std::int16_t, 8> TurboPercents{0, TurboNormal, 10, 25, 50, 150, 200, 250};

// These positions follow from the five skill items and the order in which AskSkill adds the two
// extra ones; change them together.
constexpr std::int16_t FastMonstersItem = 6;
constexpr std::int16_t TurboItem = 7;

void ToggleFlag(bool& flag) { flag = !flag; }

void AskSkill() {
  MenuRequest.MenuChoice = 4;  // opens on "Ultra-Violence."
  MenuRequest.KeepMenuChoice = true;
  MenuRequest.FootLine1 = "Which skill level do you want to play?";
  SetMenuItems({"I'm to young to die.", "Hey, not too rough.", "Hurt me plenty.", "Ultra-Violence.",
                "NIGHTMARE!"});
  // The two extra items exist for this version alone, so answers 6 and 7 cannot come from the
  // shorter menu. The text names what choosing it will do, which is why the menu is rebuilt after
  // each toggle.
  if (Settings.DoomVersion == DoomV1666) {
    AddMenuItem(LaunchChoices.FastMonsters ? "Turn OFF Fast Moving Monsters"
                                           : "Turn ON Fast Moving Monsters");
    AddMenuItem("Give yourself Extra TURBO Speed");
  }
  RunMenu();
}

// Returns false after Esc.
bool AskTurbo() {
  DrawBanner();
  MenuRequest.HeadLine = "How much of a speed increase would you like?";
  MenuRequest.FootLine2 = "This is considered CHEATING against monsters/other players";
  MenuRequest.FootLine3 = "but can be used as a handicap, if done correctly.";
  SetMenuItems({"Turn off the TURBO speed, and make me normal.",
                "Make me move at 10% of normal speed.", "Make me move at 25% of normal speed.",
                "Make me move at 50% of normal speed.", "Make me move at 150% of normal speed.",
                "Make me move at 200% of normal speed.", "Make me move at 250% of normal speed."});
  RunMenu();
  if (MenuRequest.MenuEscaped) return false;
  LaunchChoices.TurboPercent = TurboPercents[static_cast<std::size_t>(MenuRequest.MenuChoice)];
  return true;
}

}  // namespace

// Repeats the skill question until a real skill is picked, since the two extra items only change a
// setting. Answers 6, 7 and then 4 switch fast monsters on, ask for the speed and end with Skill
// 4.
void RunSkillStep() {
  // Deathmatch without monsters asks no skill, only the speed.
  const bool turboOnly =
      Settings.DoomVersion == DoomV1666 && LaunchChoices.GameType == GameDeathmatchNoMonsters;
  MenuRequest.MenuChoice = 1;
  // Reset once per visit, outside the loop, so that toggles add up within a visit but do not
  // survive going back.
  LaunchChoices.FastMonsters = false;
  for (;;) {
    std::int16_t answer = 0;
    if (!turboOnly) {
      AskSkill();
      if (MenuRequest.MenuEscaped) break;
      answer = MenuRequest.MenuChoice;
      if (answer == FastMonstersItem) ToggleFlag(LaunchChoices.FastMonsters);
    }
    if (answer == TurboItem || turboOnly) {
      // Esc at the speed question returns to the skill question; without a skill question it
      // leaves the step.
      if (!AskTurbo() && turboOnly) break;
      DrawBanner();
      answer = TurboItem;
    }
    // May hold 6 or 7 for a while, until a later round overwrites it. In the speed-only case it
    // stays at 7, which is no skill item.
    LaunchChoices.Skill = answer;
    DrawBanner();
    if (turboOnly || (answer != FastMonstersItem && answer != TurboItem)) return;
  }
  // Reached only through Esc.
  LaunchChoices.Skill = 0;
  GoBackFrom(StepSkill);
}
