#include "launch/wad_steps.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "catalog/browsers.h"
#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "common/file_exists.h"
#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "doom/game_profile.h"
#include "launch/auto_warp.h"
#include "launch/saved_games.h"
#include "launch/wizard_steps.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/dos_error_text.h"
#include "platform/dos/files.h"
#include "platform/shell/program_dispatch.h"
#include "ui/color_scheme.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/menu_request.h"
#include "ui/screen_layer.h"

WadStepStateRecord WadStepState;

namespace {

// Items 4..12 of the episode question leave room for nine search items.
constexpr int SearchItemCapacity = 9;
constexpr const char* ListFullNote = "The list is full: at most 10 external WAD files.";
// The second item of the more-WADs question asks for another WAD; that of the
// DEH question, for a patch.
constexpr std::int16_t AnotherWadAnswer = 2;
constexpr std::int16_t LoadDehAnswer = 2;

void ScanWads() {
  ScanWadDirectory(Settings.WadDir.View());
  FileListState.BrowseDir = Settings.WadDir;
}

bool WadListFull() { return LaunchChoices.ExternalWadCount >= ExternalWadCapacity; }

// Browses for one more external WAD and counts its use; a browser left with
// Esc adds nothing.
void PickExternalWad() {
  DrawBanner();
  MenuRequest.MenuItemCount = FileListState.FileCount;
  auto& choices = LaunchChoices;
  ++choices.ExternalWadCount;
  auto& entry = choices.ExternalWadList[static_cast<std::size_t>(choices.ExternalWadCount)];
  entry = BrowseWads();
  if (MenuRequest.MenuEscaped) {
    MenuRequest.MenuEscaped = false;
    --choices.ExternalWadCount;
  } else {
    StoreWadInfo(entry.View(), MenuRequest.MenuChoice, 1, -1);
  }
}

// The question after a WAD pick: `done` alone once the list is full, else
// `done` or `more`; the answer goes to MoreWadsAnswer.
void AskForMoreWads(std::string_view done, std::string_view more) {
  DrawBanner();
  if (WadListFull()) {
    SetMenuItems({done});
    MenuRequest.FootLine1 = ListFullNote;
  } else {
    SetMenuItems({done, more});
  }
  RunMenu();
  WadStepState.MoreWadsAnswer = MenuRequest.MenuChoice;
}

void RunDehacked() {
  dos::TextColor(15);
  dos::TextBackground(0);
  dos::ClrScr();
  const std::string arguments = "-load " + WadStepState.ChosenDehFile;
  const std::string inDehDir = Settings.DehDir + "\\dehacked.exe";
  const std::string inDoomDir = Settings.DoomDir + "\\dehacked.exe";
  // DeHackEd reports its own failures on the screen; the wizard goes on either way.
  if (FileExists(inDehDir)) {
    static_cast<void>(dos::RunProgram(inDehDir, arguments));
  } else if (FileExists(inDoomDir)) {
    static_cast<void>(dos::RunProgram(inDoomDir, arguments));
  } else {
    dos::ClrScr();
    dos::WriteLn("DEHACKED.EXE not found in DEH path!");
    dos::ReadLine();
  }
}

// A picked file that auto-warp could not read: the player learns which one and
// why, and the questions go on as for a WAD without a level.
void ReportUnsearchableWad(std::string_view path, int error) {
  std::string name(path);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  dos::TextColor(15);
  dos::TextBackground(0);
  dos::ClrScr();
  dos::WriteLn("Quarvel can not search " + name + " for its level:");
  // A read past the end is what a file that is no WAD, or one cut short, gives.
  dos::WriteLn(error == dos::ErrDiskRead ? std::string("it is not a WAD file, or it is cut short.")
                                         : std::string(dos::DosErrorText(error)) + ".");
  dos::WriteLn("Episode 1, Map 1 is taken.");
  dos::WriteLn();
  dos::Write("Press Enter to go on.");
  dos::ReadLine();
}

}  // namespace

void PrepareWadList() {
  const auto& s = Settings;
  if ((s.HasFullEpisodes && s.DehDir.Empty()) ||
      (!s.HasFullEpisodes && s.DoomVersion != DoomV1666)) {
    ScanWads();
  }
}

void RunDehStep() {
  ScanDehDirectory(Settings.DehDir.View());
  FileListState.BrowseDir = Settings.DehDir;
  DrawBanner();
  SetMenuItems({"Skip Loading DEHACKed File", "Load A DEH File"});
  RunMenu();
  if (MenuRequest.MenuEscaped) {
    GoBackFrom(StepDehPatch);
  } else if (MenuRequest.MenuChoice == LoadDehAnswer) {
    DrawBanner();
    MenuRequest.MenuItemCount = FileListState.FileCount;
    WadStepState.ChosenDehFile = BrowseDehs();
    if (!MenuRequest.MenuEscaped) RunDehacked();
  }
  ScanWads();
}

void RunExternalWadStep() {
  auto& choices = LaunchChoices;
  do {
    if (!WadListFull()) PickExternalWad();
    AskForMoreWads("Choose Episode and Map", "Load Another External Wad File");
    if (MenuRequest.MenuEscaped) {
      GoBackFrom(StepExternalWads);
      choices.ExternalWadCount = 0;
      break;
    }
  } while (WadStepState.MoreWadsAnswer == AnotherWadAnswer);
}

void RunAutoWarpStep() {
  auto& request = MenuRequest;
  auto& choices = LaunchChoices;
  request.HeadLine = "Which Episode do you want to play?";
  request.FootLine1 = "Having Quarvel search thru a wad, will make sure that you warp to";
  request.FootLine2 = "to the level that was edited.";
  const GameProfile& game = InstalledGame();
  SetMenuItems({game.EpisodeItems[0], game.EpisodeItems[1], game.EpisodeItems[2]});
  if (game.HasEpisodes) {
    const int searchable = std::min<int>(choices.ExternalWadCount, SearchItemCapacity);
    for (int i = 1; i <= searchable; ++i) {
      AddMenuItem("Search thru " + choices.ExternalWadList[static_cast<std::size_t>(i)] +
                  " and Auto-Warp");
    }
    if (choices.ExternalWadCount > SearchItemCapacity) {
      // Twelve items leave no row for a third foot line: the note goes on
      // the free row between the menu's frame and its foot lines.
      dos::SetTextAttr(ColorScheme.Slot[SlotHeading]);
      WriteCentredOnRow(MenuTopRow(request.MenuItemCount) + request.MenuItemCount + 4,
                        "(Only the first 9 WAD files can be searched.)");
    }
  }
  RunMenu();
  const int answer = request.MenuChoice;
  if (request.MenuEscaped) {
    choices.AutoWarpFound = false;
    GoBackFrom(StepAutoWarp);
  } else if (answer > 3) {
    const auto& wad = choices.ExternalWadList[static_cast<std::size_t>(answer - 3)];
    if (const int error = FindWarpLevel(wad.View()); error != dos::ErrNone) {
      ReportUnsearchableWad(wad.View(), error);
    }
    choices.AutoWarpFound = true;
  } else {
    choices.AutoWarpFound = false;
    choices.Episode = static_cast<std::int16_t>(answer);
  }
}

void RunSavedGameStep() { ListSavedGames(); }

void RunMoreWadsStep() {
  auto& choices = LaunchChoices;
  ScanWads();
  choices.ExternalWadList[1].Clear();
  choices.ExternalWadCount = 0;
  do {
    AskForMoreWads("Skip Loading Another Wad File", "Load An External Wad File");
    if (MenuRequest.MenuEscaped) {
      GoBackFrom(StepMoreWads);
      break;
    }
    if (WadStepState.MoreWadsAnswer == AnotherWadAnswer) PickExternalWad();
  } while (WadStepState.MoreWadsAnswer == AnotherWadAnswer);
}
