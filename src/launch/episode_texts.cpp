/*
 * Picks a menu text by item number from one of two tables, chosen by Settings.IsDoom2 at each
 * call. Index 0 of both is a filler, so items 1 to 3 index directly. The returned views refer to
 * string literals and stay valid for the whole run.
 */
#include "launch/episode_texts.h"

#include <array>

#include "common/settings.h"

namespace {

constexpr std::array<std::string_view, 4> DoomEpisodes{"", "Episode 1 - Knee Deep in the Dead",
                                                       "Episode 2 - The Shores of Hell",
                                                       "Episode 3 - Inferno"};
constexpr std::array<std::string_view, 4> Doom2MapRanges{
    "", "A Map between 1 and 10", "A Map between 11 and 20", "A Map between 21 and 32"};

}  // namespace

std::string_view EpisodeText(int item) {
  if (item < 1 || item > 3) return {};
  const auto& texts = Settings.IsDoom2 ? Doom2MapRanges : DoomEpisodes;
  return texts[static_cast<std::size_t>(item)];
}
