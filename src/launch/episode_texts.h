#pragma once
// The menu texts of the three episodes (DOOM) or map ranges (DOOM II).

#include <string_view>

// Item 1..3 for the installed game; empty for any other number.
std::string_view EpisodeText(int item);
