/*
 * Builds one menu item per save slot from the first bytes of its file, runs the menu and turns the
 * answer into LaunchChoices.SaveSlot. The items are added in slot order, because the menu position
 * alone tells which slot was meant.
 */
#include "launch/saved_games.h"

#include "common/coded_values.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/wizard_steps.h"
#include "platform/files.h"
#include "platform/program.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

std::string SaveSlotText(std::span<const std::uint8_t, SaveDescriptionSize> description) {
  std::string text = "Save Game : ";
  for (std::uint8_t b : description) {
    if (b != 0) text += static_cast<char>(b);
  }
  return text;
}

std::string SavedGameItem(int slot) {
  const std::string name = "doomsav" + std::to_string(slot) + ".dsg";
  std::string found = dos::FSearch(name, Settings.DoomDir.View());
  // An empty slot still gets an item, so the slots behind it keep their positions.
  if (found.empty()) return "EMPTY SLOT";
  found = dos::FExpand(found);
  dos::File file;
  dos::CheckIo(dos::FileOpenRead(file, found), "saved game open");
  dos::CheckIo(dos::FileSeek(file, 0), "saved game seek");
  std::array<std::uint8_t, SaveDescriptionSize> description{};
  dos::CheckIo(dos::FileRead(file, description.data(), description.size()), "saved game read");
  dos::CheckIo(dos::FileClose(file), "saved game close");
  return SaveSlotText(description);
}

void ListSavedGames() {
  MenuRequest.MenuItemCount = 0;
  for (int slot = 0; slot < SaveSlotCount; ++slot) AddMenuItem(SavedGameItem(slot));
  MenuRequest.FootLine1 = "Which save game do you want to play?";
  RunMenu();
  // Items count from 1 and slots from 0: item 1 is slot 0, item 6 is slot 5. After Esc this number
  // is overwritten below.
  LaunchChoices.SaveSlot = static_cast<std::int16_t>(MenuRequest.MenuChoice - 1);
  if (MenuRequest.MenuEscaped) {
    LaunchChoices.SaveSlot = SaveSlotNone;
    GoBackFrom(StepSavedGame);
  }
}
