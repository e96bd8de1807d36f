/*
 * Holds the shared settings; the game profile follows IsDoom2 at each call.
 */
#include "common/settings.h"

ProgramSettings Settings;

const GameProfile& InstalledGame() {
  return ProfileOf(Settings.IsDoom2 ? GameMission::Doom2 : GameMission::Doom);
}
