/*
 * Builds the slot menu from the description at the start of each saved game and turns the pick
 * into a slot number. ListSavedGames asks SavedGameItem for each text, which finds and reads the
 * file and passes the bytes to SaveSlotText. Each file is closed again before the next one is
 * opened.
 */
#include "launch/saved_games.h"

#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "doom/dos_files.h"
#include "launch/wizard_steps.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/host/saved_game_path.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

std::string SaveSlotText(std::span<const std::uint8_t, SaveDescriptionSize> description) {
  std::string text = "Save Game : ";
  for (std::uint8_t b : description) {
    // Zero bytes are skipped and do not end the text: A, 0, B gives "Save Game : AB".
    if (b != 0) text += static_cast<char>(b);
  }
  return text;
}

std::string SavedGameItem(int slot) {
  // A host engine loads its own file, wherever it keeps it; DOS DOOM the
  // folder's.
  std::string found;
  // An engine's answer is final: if it is an empty path the slot counts as empty, and the DOS file
  // is not searched for.
  if (auto engine = dos::EngineSavedGamePath(Settings.DoomDir.View(), slot)) {
    found = *engine;
  } else {
    found = dos::FSearch(SavedGameFile(slot), Settings.DoomDir.View());
    if (!found.empty()) found = dos::FExpand(found);
  }
  if (found.empty()) return "EMPTY SLOT";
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
  // Empty slots are listed too, so item n stands for slot n - 1.
  for (int slot = 0; slot < SaveSlotCount; ++slot) AddMenuItem(SavedGameItem(slot));
  MenuRequest.FootLine1 = "Which save game do you want to play?";
  RunMenu();
  LaunchChoices.SaveSlot = static_cast<std::int16_t>(MenuRequest.MenuChoice - 1);
  if (MenuRequest.MenuEscaped) {
    // Replaces the number just computed from the menu, which means nothing after Esc.
    LaunchChoices.SaveSlot = SaveSlotNone;
    GoBackFrom(StepSavedGame);
  }
}
