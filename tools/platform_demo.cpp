// A small program on the emulated PC for trying the terminal backend by hand
// and in the terminal tests: a framed, coloured screen that shows each key.
// Esc ends with code 0, "q" with code 3, "f" with a fatal I/O error, "a" with
// a crash (abort), "h" hides the cursor, "b" makes it a block.
#include <cstdlib>
#include <string>

#include "app/run_dos_program.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "ui/screen_layer.h"

namespace {

void DemoMain() {
  dos::TextBackground(1);
  dos::TextColor(15);
  dos::ClrScr();
  dos::TextColor(14);
  DrawFrame(10, 5, 60, 10, 0);  // single lines, columns 10-70, rows 5-15
  dos::GotoXY(12, 7);
  dos::TextColor(15);
  dos::Write("Platform demo \xFE K\x84se \xB3 ");
  dos::TextColor(0x1C);  // blinking light red
  dos::Write("blink");
  dos::TextColor(10);
  dos::GotoXY(12, 9);
  dos::Write("Press keys; Esc ends.");
  for (;;) {
    while (!dos::KeyPressed()) {
    }
    const std::uint16_t key = dos::BiosReadKey();
    const int ch = key & 0xFF;
    const int scan = key >> 8;
    dos::GotoXY(12, 11);
    dos::TextColor(11);
    dos::Write("Key: " + std::to_string(ch) + "," + std::to_string(scan) + "      ");
    if (ch == 27) break;
    if (ch == 'q') dos::Halt(3);
    if (ch == 'f') {
      dos::Window(1, 1, 80, 25);
      dos::GotoXY(1, 20);
      dos::TextColor(7);
      dos::TextBackground(0);
      dos::FatalIoError(2, "opening DEMO.DAT");
    }
    if (ch == 'a') std::abort();
    if (ch == 'h') dos::BiosSetCursorShape(0x2000);
    if (ch == 'b') dos::BiosSetCursorShape(0x0007);
  }
  dos::GotoXY(12, 13);
  dos::Write("Goodbye.");
}

}  // namespace

int main(int argc, char** argv) { return dos::RunDosProgram(argc, argv, {DemoMain}); }
