#pragma once
// The pick-list menu over MenuRequest, and the glowing writers it shares
// with the file browsers.

#include <cstdint>
#include <string_view>

#include "ui/menu_request.h"

void RunMenu();
void WriteGlowing(std::string_view text, std::uint8_t position);
void WriteGlowingCompact(std::string_view text, std::uint8_t position);
