/*
 * Paints a mock game-type question from the current ColorScheme, so that a colour change can be
 * judged at once. The menu part goes through the same DrawMenuScreen and WriteGlowingIn as real
 * menus, fed with a local request. Nothing here waits for a key; the caller draws its key line and
 * reads the input.
 */
#include "ui/color_sample.h"

#include "common/setting_codes.h"
#include "platform/bios/screen.h"
#include "ui/color_scheme.h"
#include "ui/menu.h"
#include "ui/screen_layer.h"

std::uint8_t FlashedAttribute(std::uint8_t attr) {
  // The remainder keeps the low four bits, the foreground; blink and old background fall away.
  // 0x9F gives 15 + 0x30 = 0x3F.
  return static_cast<std::uint8_t>((attr % 16) + 0x30);
}

void DrawColorSample(std::string_view help, std::uint8_t flashed) {
  // Slots count from 1, so a `flashed` of 0 matches none of them.
  auto slot = [flashed](int k) {
    const std::uint8_t attr = ColorScheme.Slot[static_cast<std::size_t>(k)];
    return k == flashed ? FlashedAttribute(attr) : attr;
  };
  dos::SetTextAttr(slot(SlotScreen));
  dos::ClrScr();
  dos::SetTextAttr(slot(SlotTitle));
  // WriteCentred picks its own column; column 10 counts only for a text too long to centre.
  dos::GotoXY(10, 2);
  WriteCentred("Please Read The Bottom Line");
  dos::GotoXY(10, 4);
  WriteCentred(help);

  static constexpr const char* SampleItems[] = {"Cooperative Play",
                                                "Cooperative With Respawn",
                                                "Deathmatch With Monsters",
                                                "Deathmatch With No Monsters",
                                                "Load Network Save Game",
                                                "Play by yourself",
                                                "Play by yourself with Respawn"};
  // A request of its own: the sample leaves the program's menu untouched.
  MenuRequestRecord sample;
  sample.MenuItemCount = 7;
  for (std::size_t i = 0; i < 7; ++i) sample.MenuItems[i + 1] = SampleItems[i];
  sample.FootLine1 = "  Which type of game do you want to play?";
  const MenuLayout layout = DrawMenuScreen(
      sample, MenuColors{slot(SlotPanel), slot(SlotFrame), slot(SlotHeading), slot(SlotItem)});

  // Item 1 as the selected item, glowing around its fourth character.
  dos::GotoXY(layout.left + 3, layout.top + 1);
  // Position 4 lights characters 2 to 6, the "ooper" of "Cooperative Play".
  WriteGlowingIn(sample.MenuItems[1], 4, GlowAttributeFor(sample.MenuItems[1], slot(SlotGlow)),
                 slot(SlotItem));
}

void DrawKeyLine(std::string_view text, std::initializer_list<KeyLetter> letters) {
  dos::SetTextAttr(0x07);
  dos::GotoXY(1, 25);
  // Clears what a longer earlier line left behind, in the grey on black just set.
  dos::ClrEol();
  dos::Write(text);
  dos::SetTextAttr(0x0E);
  for (const KeyLetter& key : letters) {
    dos::GotoXY(key.column, 25);
    dos::Write(key.letter);
  }
}
