/*
 * Answers from constant data which game, map range and level text apply, keeping no state of its
 * own.
 */
#include "doom/game_profile.h"

const GameProfile& ProfileOf(GameMission mission) {
  return mission == GameMission::Doom2 ? Doom2Profile : DoomProfile;
}

bool IsGameWad(std::string_view dosName) {
  for (const GameWad& wad : GameWads) {
    // Compared byte for byte, so letter case counts.
    if (dosName == wad.Name) return true;
  }
  return false;
}

MapRange MapsOfEpisode(const GameProfile& game, int episode) {
  if (game.HasEpisodes) return {1, 9};
  switch (episode) {
    case 2:
      return {11, 10};
    case 3:
      return {21, 12};
    // Range 1, and any episode that is neither 2 nor 3.
    default:
      return {1, 10};
  }
}

// Range 2, map 3 gives 10 + 3 = 13; range 3, map 12 gives 32.
int MapNumber(int episode, int map) { return (episode - 1) * 10 + map; }

std::string LevelName(const GameProfile& game, int episode, int map) {
  if (!game.HasEpisodes) return "Map " + std::to_string(MapNumber(episode, map));
  return "Episode " + std::to_string(episode) + ", Map " + std::to_string(map);
}

std::string MapItemText(int map) {
  std::string text = "Map " + std::to_string(map);
  if (map == 30) text += " - The Final Level";
  if (map == 31) text += " - Secret Level 1";
  if (map == 32) text += " - Secret Level 2";
  return text;
}
