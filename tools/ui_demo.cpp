// Shows a pick-list menu and then the line editor in the real terminal, for
// trying the screen layer by hand and for the terminal test. The chosen item
// and the edited text are written below the editor before the end.

#include <string>

#include "app/run_dos_program.h"
#include "platform/bios/screen.h"
#include "ui/color_scheme.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen_layer.h"

namespace {

void Demo() {
  InitScreenLayer();
  SetCursor(CursorHidden);
  DrawBanner();
  const char* items[] = {"Cooperative", "Deathmatch", "Deathmatch 2.0", "NIGHTMARE!",
                         "Single player"};
  MenuRequest.MenuItemCount = 5;
  for (int i = 1; i <= 5; ++i) MenuRequest.MenuItems[i] = items[i - 1];
  MenuRequest.HeadLine = "Choose the kind of game";
  MenuRequest.FootLine1 = "Up and Down move, Enter chooses, Esc leaves";
  RunMenu();
  if (MenuRequest.MenuEscaped) dos::Halt(200);
  const int choice = MenuRequest.MenuChoice;

  DrawBanner();
  dos::GotoXY(22, 12);
  SetCursor(CursorRestore);
  String255 path;
  EditLine("Path of DOOM.EXE", path, 22, 45, "C:\\DOOM", 0, 0, 0);
  SetCursor(CursorHidden);
  dos::SetTextAttr(ColorScheme.Slot[5]);
  dos::GotoXY(1, 14);
  dos::Write("Chosen: " + std::string(items[choice - 1]));
  dos::GotoXY(1, 15);
  dos::Write("Path: " + path.Str());
  dos::GotoXY(1, 16);
  dos::Halt(LineEditor.EditExitCode);
}

}  // namespace

int main(int argc, char** argv) { return dos::RunDosProgram(argc, argv, {Demo}); }
