#pragma once
// Fills and empties MenuRequest's items, and sets MenuItemCount.

#include <cstdint>
#include <initializer_list>
#include <string_view>

// Items 1..n, and MenuItemCount n.
void SetMenuItems(std::initializer_list<std::string_view> items);
// Appends one item behind the MenuItemCount items already set; returns its
// position (12 at most: a full list is left as it is and 0 returned).
std::int16_t AddMenuItem(std::string_view text);
// Empties items 1..10 for a new screen; the count is left as it is.
void ClearMenuItems();
