#pragma once
// The saved-game question: DOOM's six slots DOOMSAV0.DSG..DOOMSAV5.DSG with
// the descriptions DOOM stored in them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

inline constexpr std::size_t SaveDescriptionSize = 20;
inline constexpr int SaveSlotCount = 6;

// The item text of a slot file that begins with these bytes: the non-zero
// bytes in order after "Save Game : ".
std::string SaveSlotText(std::span<const std::uint8_t, SaveDescriptionSize> description);

// The item text of slot 0..5: the file of the host engine that plays
// DoomDir, else DOOMSAVn.DSG searched in the current directory, then in
// DoomDir; "EMPTY SLOT" when not found. A file error ends the program.
std::string SavedGameItem(int slot);

// Asks which slot to load; sets SaveSlot (Esc: -1 and back to the kind of game).
void ListSavedGames();
