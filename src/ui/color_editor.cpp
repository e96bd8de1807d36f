/*
 * Edits the colour slots of ColorScheme in place, one selected slot at a time, and writes them to
 * the colour file on request. RunColorEditor redraws the sample before each key, so a change is
 * seen at once. Quitting does not save, and unsaved colours stay in ColorScheme.
 */
#include "ui/color_editor.h"

#include <cstdint>

#include "common/program_dir.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/bios/speaker.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "ui/color_sample.h"
#include "ui/color_scheme.h"

namespace {

constexpr const char* EditorHelp = "Use Lowercase+Uppercase go to next/previous, and S to save.";

// Adding 16 keeps the sum from going negative: stepping down from 0 gives 15, and stepping up from
// 15 gives 0. The background bits are kept.
std::uint8_t StepForeground(std::uint8_t attr, int step) {
  const int fg = ((attr & 0x0F) + step + 16) % 16;
  return static_cast<std::uint8_t>((attr & 0xF0) | fg);
}

// The upper four bits count as the background here, blink included.
std::uint8_t StepBackground(std::uint8_t attr, int step) {
  int bg = attr >> 4;
  if (step < 0) {
    // Stepping stays within 0 to 7 once there. A value of 8 to 15 goes up as far as 15 and then to
    // 0, or down through 8 to 7.
    bg = bg == 0 ? 7 : bg - 1;
  } else {
    bg = (bg == 7 || bg == 15) ? 0 : bg + 1;
  }
  return static_cast<std::uint8_t>((bg << 4) | (attr & 0x0F));
}

}  // namespace

void SaveColorFile() {
  const std::string path = HomeFile("quarvel.clr");
  dos::File file;
  dos::CheckIo(dos::FileCreate(file, path), "creating QUARVEL.CLR");
  // Slots count from 1, so slot 0 is not written and the file is SlotCount bytes long.
  for (std::int16_t k = 1; k <= ColorScheme.SlotCount; ++k) {
    dos::CheckIo(dos::FileWrite(file, &ColorScheme.Slot[static_cast<std::size_t>(k)], 1),
                 "writing QUARVEL.CLR");
  }
  dos::CheckIo(dos::FileClose(file), "closing QUARVEL.CLR");
}

void RunColorEditor() {
  // An empty colour file overrode no slot, so the scheme in force is all
  // nine slots of the configuration: edit and save those.
  if (ColorScheme.SlotCount < 1) ColorScheme.SlotCount = 9;
  std::int16_t selected = 1;
  bool flash = false;
  bool quit = false;
  while (!quit) {
    // After a move, the sample is drawn with the selected slot's number for 150 ms, then again
    // with 0.
    if (flash) {
      DrawColorSample(EditorHelp, static_cast<std::uint8_t>(selected));
      dos::Delay(150);
      flash = false;
    }
    DrawColorSample(EditorHelp, 0);
    // The numbers are the letters' positions in the text, counted from 1: F is 14, after the 13
    // characters of "Reset colors ". They must change with the text.
    DrawKeyLine("Reset colors Foreground color Background color Next Previous Save Quit ",
                {{'R', 1}, {'F', 14}, {'B', 31}, {'N', 48}, {'P', 53}, {'S', 62}, {'Q', 67}});
    dos::GotoXY(72, 25);
    dos::SetTextAttr(0x07);

    // Bound again on each pass, so it follows the selection made by the previous key.
    std::uint8_t& slot = ColorScheme.Slot[static_cast<std::size_t>(selected)];
    switch (dos::ReadKey()) {
      case 'N':
      case 'n':
        selected = selected >= ColorScheme.SlotCount ? 1 : static_cast<std::int16_t>(selected + 1);
        flash = true;
        break;
      case 'P':
      case 'p':
        selected = selected <= 1 ? ColorScheme.SlotCount : static_cast<std::int16_t>(selected - 1);
        flash = true;
        break;
      case 'S':
      case 's':
        SaveColorFile();
        break;
      case 'R':
      case 'r':
        ResetColorSlots();
        break;
      case 'Q':
      case 'q':
        quit = true;
        break;
      // Case matters just for F and B: lowercase steps down and uppercase steps up.
      case 'f':
        slot = StepForeground(slot, -1);
        break;
      case 'F':
        slot = StepForeground(slot, +1);
        break;
      case 'b':
        slot = StepBackground(slot, -1);
        break;
      case 'B':
        slot = StepBackground(slot, +1);
        break;
      default:
        break;
    }
  }
  dos::SetTextAttr(0x0F);
  dos::ClrScr();
}
