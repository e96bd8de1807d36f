#pragma once
// The play-type and rating labels of a WAD's flags, fixed widths 7 and 8;
// of several bits of a group the lowest one is shown.

#include <cstdint>
#include <string_view>

std::string_view PlayTypeLabel(std::uint8_t flags);
std::string_view RatingLabel(std::uint8_t flags);
