#pragma once
// The pick-list menu over MenuRequest, and the glowing writers it shares
// with the file browsers.

#include <cstdint>
#include <string_view>

#include "ui/menu_request.h"

void RunMenu();

// Where a menu stands on the screen: items on rows top + 1 .. top + N, from
// column left + 3.
struct MenuLayout {
  int top;
  int left;
};
// The top of a box of this many rows, and the left of one whose rows are this
// wide: centred as the menu centres it; the file browsers stand there too.
int MenuTopRow(int rows);
int MenuLeftColumn(int width);
struct MenuColors {
  std::uint8_t panel;
  std::uint8_t frame;
  std::uint8_t lines;
  std::uint8_t items;
};
// Draws a menu's panel, frame, heading, notes and plain items from a request,
// without touching it (the colour sample draws its own).
MenuLayout DrawMenuScreen(const MenuRequestRecord& request, const MenuColors& colors);

// The glow attribute of an item: "NIGHTMARE!" glows light red on black.
std::uint8_t GlowAttributeFor(std::string_view text, std::uint8_t glow);
// Writes text at the cursor, the characters around position in `glow`.
void WriteGlowingIn(std::string_view text, int position, std::uint8_t glow, std::uint8_t plain);
void WriteGlowing(std::string_view text, std::uint8_t position);
// One step of the glow along a text of this length; at either end it turns
// and rests there one step.
void StepGlow(int length);
void WriteGlowingCompact(std::string_view text, std::uint8_t position);
