/*
 * Tests the flag bits from the lowest up and returns the first match's label, padded with blanks:
 * 40, which is 8 + 32, gives "Poor".
 */
#include "catalog/wad_labels.h"

#include "catalog/wad_info.h"

std::string_view PlayTypeLabel(std::uint8_t flags) {
  if (flags & WadFlagDeathmatch) return "Death  ";
  if (flags & WadFlagCooperative) return "Co-Op  ";
  return "Both   ";
}

std::string_view RatingLabel(std::uint8_t flags) {
  if (flags & WadFlagBad) return "Bad     ";
  if (flags & WadFlagPoor) return "Poor    ";
  if (flags & WadFlagAverage) return "Average ";
  if (flags & WadFlagGood) return "Good    ";
  if (flags & WadFlagAwesome) return "Awesome ";
  return "Un-Rated";
}
