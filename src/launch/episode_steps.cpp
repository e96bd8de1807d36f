// What to play: the episode (DOOM) or map range (DOOM II), and the map.
#include <string>

#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "doom/game_profile.h"
#include "launch/wizard_steps.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

namespace {

// RunEpisodeStep recognises this item by its text, because its position differs from menu to menu:
// item 4 after three episodes, item 2 after one.
constexpr std::string_view LoadExternalWad = "Load External Wad File";

}  // namespace

void RunEpisodeStep() {
  const ProgramSettings& s = Settings;
  const GameProfile& game = InstalledGame();
  MenuRequest.MenuItemCount = 0;
  MenuRequest.FootLine1 = game.EpisodeQuestion;
  // Here the external item is added even when WadDir is empty; the episode menus below ask for a
  // WadDir first.
  if (!game.HasEpisodes) {
    for (std::string_view item : game.EpisodeItems) AddMenuItem(item);
    AddMenuItem(LoadExternalWad);
  } else {
    AddMenuItem(game.EpisodeItems[0]);
    if (s.HasFullEpisodes) {
      AddMenuItem(game.EpisodeItems[1]);
      AddMenuItem(game.EpisodeItems[2]);
      if (!s.WadDir.Empty()) AddMenuItem(LoadExternalWad);
    } else if (s.DoomVersion < DoomV1666) {
      if (!s.WadDir.Empty()) AddMenuItem(LoadExternalWad);
    } else {
      MenuRequest.FootLine1 = "DOOM v1.666 Shareware does not support external wad files :(";
    }
  }
  RunMenu();
  const std::int16_t answer = MenuRequest.MenuChoice;
  // The test for at least 1 comes first, so that an answer below the first item is not used as an
  // index.
  const bool external =
      answer >= 1 && MenuRequest.MenuItems[static_cast<std::size_t>(answer)] == LoadExternalWad;
  LaunchChoices.Episode = external ? EpisodeExternalWad : answer;
  // Emptied on every pass, so that a list picked before going back does not outlive a new answer.
  LaunchChoices.ExternalWadCount = 0;
  LaunchChoices.ExternalWadList[1].Clear();
  if (MenuRequest.MenuEscaped) {
    GoBackFrom(StepEpisode);
  }
}

void RunMapStep() {
  // Needs the Episode answer, so the episode step has to come first.
  const MapRange range = MapsOfEpisode(InstalledGame(), LaunchChoices.Episode);
  MenuRequest.FootLine1 = "Which Map do you want to warp to?";
  MenuRequest.MenuItemCount = 0;
  for (int map = range.First; map < range.First + range.Count; ++map) AddMenuItem(MapItemText(map));
  RunMenu();
  // Stores the position in the range, not the map number: with First 12, picking map 14 stores 3.
  LaunchChoices.MapChoice = MenuRequest.MenuChoice;
  if (MenuRequest.MenuEscaped) GoBackFrom(StepMap);
}
