// What to play: the episode (DOOM) or map range (DOOM II), and the map.
#include <string>

#include "launch/episode_texts.h"
#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/wizard_steps.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

namespace {

constexpr std::string_view LoadExternalWad = "Load External Wad File";

// First map number and count of the map items for the current game.
struct MapRange {
  int first;
  int count;
};

MapRange MapsOfChoice() {
  if (!Settings.IsDoom2) return {1, 9};
  switch (LaunchChoices.Episode) {
    case 2:
      return {11, 10};
    case 3:
      return {21, 12};
    default:
      return {1, 10};
  }
}

}  // namespace

void RunEpisodeStep() {
  const ProgramSettings& s = Settings;
  MenuRequest.MenuItemCount = 0;
  MenuRequest.FootLine1 = "Which Episode do you want to play?";
  if (s.IsDoom2) {
    MenuRequest.FootLine1 = "Where is the map you want to play?";
    for (int i = 1; i <= 3; ++i) AddMenuItem(EpisodeText(i));
    AddMenuItem(LoadExternalWad);
  } else {
    AddMenuItem(EpisodeText(1));
    if (s.HasFullEpisodes) {
      AddMenuItem(EpisodeText(2));
      AddMenuItem(EpisodeText(3));
      if (!s.WadDir.Empty()) AddMenuItem(LoadExternalWad);
    } else if (s.DoomVersion < 3) {
      if (!s.WadDir.Empty()) AddMenuItem(LoadExternalWad);
    } else {
      MenuRequest.FootLine1 = "DOOM v1.666 Shareware does not support external wad files :(";
    }
  }
  RunMenu();
  const std::int16_t answer = MenuRequest.MenuChoice;
  const bool external =
      answer >= 1 && MenuRequest.MenuItems[static_cast<std::size_t>(answer)] == LoadExternalWad;
  LaunchChoices.Episode = external ? std::int16_t{4} : answer;
  LaunchChoices.ExternalWadCount = 0;
  LaunchChoices.ExternalWadList[1].Clear();
  if (MenuRequest.MenuEscaped) {
    GoBackTo(StepRuns(StepDehPatch) ? StepDehPatch : StepGameType);
  }
}

void RunMapStep() {
  const MapRange range = MapsOfChoice();
  MenuRequest.FootLine1 = "Which Map do you want to warp to?";
  MenuRequest.MenuItemCount = 0;
  for (int map = range.first; map < range.first + range.count; ++map) {
    std::string text = "Map " + std::to_string(map);
    if (map == 30) text += " - The Final Level";
    if (map == 31) text += " - Secret Level 1";
    if (map == 32) text += " - Secret Level 2";
    AddMenuItem(text);
  }
  RunMenu();
  LaunchChoices.MapChoice = MenuRequest.MenuChoice;
  if (MenuRequest.MenuEscaped) {
    GoBackTo(LaunchChoices.Episode == 4 ? StepAutoWarp : StepEpisode);
  }
}
