#pragma once
// The bottom layer of every screen: banner, frames, centred text, the key
// reader and the cursor shapes.

#include <cstdint>
#include <string_view>

#include "platform/dos/program.h"

// Key codes: the character code, or 256 + scan code for keys without one.
using KeyCode = std::uint16_t;
inline constexpr KeyCode KeyBackspace = 264;
inline constexpr KeyCode KeyTab = 265;
inline constexpr KeyCode KeyCtrlEnter = 266;
inline constexpr KeyCode KeyEnter = 269;
inline constexpr KeyCode KeyEsc = 283;
inline constexpr KeyCode KeyAltX = 301;
inline constexpr KeyCode KeyF1 = 315;
inline constexpr KeyCode KeyF2 = 316;
inline constexpr KeyCode KeyHome = 327;
inline constexpr KeyCode KeyUp = 328;
inline constexpr KeyCode KeyPgUp = 329;
inline constexpr KeyCode KeyLeft = 331;
inline constexpr KeyCode KeyRight = 333;
inline constexpr KeyCode KeyEnd = 335;
inline constexpr KeyCode KeyDown = 336;
inline constexpr KeyCode KeyPgDn = 337;
inline constexpr KeyCode KeyDel = 339;

enum CursorKind : std::uint8_t {
  CursorNormal = 0,
  CursorBlock = 1,
  CursorHidden = 2,
  CursorRestore = 3,
};

struct ScreenLayerRecord {
  std::uint16_t SavedCursorShape = 0;
  dos::EndHandler PreviousEndHandler = nullptr;  // handed over to by RestoreCursorAtExit
};
extern ScreenLayerRecord ScreenLayer;

void DrawBanner();
void DrawFrame(std::uint8_t x, std::uint8_t y, std::uint8_t w, std::uint8_t h, std::uint8_t style);
// Clears the box in the current attribute; the window is the whole screen after.
void ClearBox(int left, int top, int right, int bottom);
void WriteCentred(std::string_view text);
void WriteCentredOnRow(int row, std::string_view text);
// Writes text at the cursor, showing bell, back space, line feed and carriage
// return as their glyphs instead of acting on them, so typed text keeps its row.
void WriteGlyphs(std::string_view text);
KeyCode ReadKeyCode();
bool IsMonochrome();
std::uint16_t GetCursorShape();
void SetCursorShape(std::uint16_t shape);
void SetCursor(std::uint8_t kind);
void InitScreenLayer();
void RestoreCursorAtExit();
