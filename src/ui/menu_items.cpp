/*
 * Fills the item list of the shared menu request, counting from 1, and updates the count when
 * items are set or added.
 */
#include "ui/menu_items.h"

#include <cstdint>

#include "ui/menu_request.h"

void SetMenuItems(std::initializer_list<std::string_view> items) {
  std::size_t n = 0;
  for (std::string_view item : items) {
    // Index 0 is not used; items beyond the array's end are dropped.
    if (n + 1 >= MenuRequest.MenuItems.size()) break;
    MenuRequest.MenuItems[++n] = item;
  }
  MenuRequest.MenuItemCount = static_cast<std::int16_t>(n);
}

std::int16_t AddMenuItem(std::string_view text) {
  const auto n = static_cast<std::size_t>(MenuRequest.MenuItemCount + 1);
  // A full list is left unchanged, and 0 tells the caller so.
  if (n < 1 || n >= MenuRequest.MenuItems.size()) return 0;
  MenuRequest.MenuItems[n] = text;
  MenuRequest.MenuItemCount = static_cast<std::int16_t>(n);
  return MenuRequest.MenuItemCount;
}

void ClearMenuItems() {
  for (std::size_t i = 1; i <= 10; ++i) MenuRequest.MenuItems[i].Clear();
}
