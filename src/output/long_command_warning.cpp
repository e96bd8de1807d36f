#include "output/long_command_warning.h"

#include "output/command_line.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/bios/speaker.h"

void ShowLongCommandWarning() {
  const String255& line = LaunchOutput.CommandLine;
  dos::TextBackground(0);
  dos::ClrScr();
  // Falls from 900 Hz to 100 Hz; the last step asks for 0 Hz, which the
  // speaker ignores, so 100 Hz simply sounds on for one more step.
  for (int i = 1; i <= 10; ++i) {
    dos::Sound(static_cast<std::uint16_t>(1000 - 100 * i));
    dos::Delay(100);
  }
  dos::TextColor(15);
  dos::NoSound();
  dos::WriteLn("The commandline QUARVEL is sending is longer than 155 characters!");
  dos::WriteLn("There is a 99.9% chance that DOOM will error!  If it does try running");
  dos::WriteLn("it again without doing so much.  Also read QUARVEL.DOC under the warning");
  dos::WriteLn("section.  Sorry but there is NO way I can fix the problem, but you can get");
  dos::WriteLn("v1.666 of DOOM which does fix this problem.");
  dos::WriteLn();
  dos::WriteLn("Here is the command line QUARVEL is sending:");
  dos::WriteLn();
  dos::WriteLn(line.View());
  dos::WriteLn();
  dos::WriteLn("It is " + NumberText(static_cast<std::int32_t>(line.Length())) +
               " characters long, it MUST be less than 155.");
  dos::ReadLine();
}
