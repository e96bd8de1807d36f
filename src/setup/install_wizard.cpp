#include "setup/install_wizard.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "common/file_exists.h"
#include "common/launch_batch_file.h"
#include "common/program_dir.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "doom/game_profile.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/bios/video.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/host/host_installation.h"
#include "platform/host/typed_folder.h"
#include "setup/config_file.h"
#include "setup/phone_book_editor.h"
#include "setup/title_picture.h"
#include "setup/title_picture_state.h"
#include "ui/color_presets.h"
#include "ui/color_scheme.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/screen_layer.h"
#include "ui/upper_case.h"

namespace {

// Text attribute colours. The foreground is the low four bits and the background is shifted above
// it, so Green << 4 | White is 2 * 16 + 15 = 47.
constexpr std::uint8_t Black = 0;
constexpr std::uint8_t Blue = 1;
constexpr std::uint8_t Green = 2;
constexpr std::uint8_t LightRed = 12;
constexpr std::uint8_t White = 15;

// A free-text question on its own screen; the answer is what the editor
// holds when it is left, by Enter or Esc alike.
std::string AskText(std::string_view question, std::string_view note, std::string_view label,
                    std::uint8_t maxLength, std::string_view initial) {
  // The cursor is needed for typing; it is hidden again before the return, as RunInstallWizard had
  // set it.
  SetCursor(CursorRestore);
  ShowInstallBanner();
  dos::SetTextAttr(static_cast<std::uint8_t>(Green << 4 | White));
  ClearBox(15, 10, 65, 14);
  dos::SetTextAttr(static_cast<std::uint8_t>(Blue << 4 | White));
  WriteCentredOnRow(8, question);
  if (!note.empty()) WriteCentredOnRow(16, note);
  dos::SetTextAttr(static_cast<std::uint8_t>(Black << 4 | White));
  DrawFrame(15, 10, 50, 4, 15);
  dos::GotoXY(22, 12);
  String255 answer;
  EditLine(label, answer, 22, maxLength, initial, 0, 0, 0);
  dos::SetTextAttr(static_cast<std::uint8_t>(Black << 4 | White));
  SetCursor(CursorHidden);
  return answer.Str();
}

// A pick list that opens on the current value; Esc answers 0.
std::int16_t AskChoice(std::string_view heading, std::initializer_list<std::string_view> items,
                       std::int16_t current, std::string_view foot1 = {},
                       std::string_view foot2 = {}) {
  // MenuRequest is shared by the menus, so the foot lines are assigned even when empty; otherwise
  // those of an earlier question would stay. MenuChoice works both ways: it holds the current
  // value before RunMenu and the answer after it.
  SetMenuItems(items);
  MenuRequest.HeadLine = heading;
  MenuRequest.FootLine1 = foot1;
  MenuRequest.FootLine2 = foot2;
  MenuRequest.MenuChoice = current;
  MenuRequest.KeepMenuChoice = true;
  RunMenu();
  return MenuRequest.MenuChoice;
}

// The picture is optional. Its line buffer has to be reserved before ShowTitlePicture and is
// released afterwards, and mode 3 brings back the text screen that the questions need.
void ShowTitlePictureIfPresent() {
  const std::string picture = HomeFile("quarvel.pcx");
  if (!FileExists(picture)) return;
  ReserveLineBuffer();
  dos::ClrScr();
  ShowTitlePicture(picture);
  dos::BiosSetVideoMode(3);
  ReleaseLineBuffer();
}

// A folder typed without its drive, or in the host's form (/home/me/doom,
// ~/doom, ./wads, ..), is kept as its full DOS path, as the path of a found
// DOOM.EXE is: the launch batch changes to its drive and the engine gets its
// WADs by it. (Kept as typed, "/T" became the batch's drive line.)
template <std::size_t N>
void KeepFullPath(PString<N>& dir) {
  // An empty text stays empty, because blank is a real answer for the WAD and DEH folders: it
  // means that none is used.
  if (!dir.Empty()) dir = dos::FullPathOfTyped(dir.View());
}

// In Quarvel's own DOOM folder DOOM.EXE is a link to the engine the host
// holds, not the player's DOOM: reconfiguring (/C) there asks where DOOM is
// all the same, offering what is configured (blank: this folder).
bool AsksWhereDoomIsAnyway() {
  return dos::CurrentHostInstallation().inLinkFolder && UpperCase(dos::ParamStr(1)) == "/C";
}

void LocateDoom() {
  const bool doom = FileExists(DoomProfile.ProgramFile);
  if ((doom || FileExists(Doom2Profile.ProgramFile)) && !AsksWhereDoomIsAnyway()) {
    if (!doom) Settings.IsDoom2 = true;
    std::string dir;
    std::string name;
    std::string ext;
    dos::FSplit(dos::FExpand((doom ? DoomProfile : Doom2Profile).ProgramFile), dir, name, ext);
    Settings.DoomDir = dir;
  } else {
    Settings.DoomDir =
        AskText("Where is DOOM.EXE located?", {}, "Path of DOOM.EXE", 45, Settings.DoomDir);
    // Blank is the current directory, where DOOM.EXE was looked for (kept
    // blank, the batch got "CD " and the response file went to the root).
    if (Settings.DoomDir.Empty()) Settings.DoomDir = dos::GetCurrentDir();
    KeepFullPath(Settings.DoomDir);
  }
  DropTrailingBackslash(Settings.DoomDir);
}

// The game WAD, in the current directory or beside DOOM.EXE; ends the
// program when there is none.
bool GameWadFound(const GameWad& wad) {
  return FileExists(wad.Name) || FileExists(Settings.DoomDir + "\\" + std::string(wad.Name));
}

void LocateGameWad() {
  for (const GameWad& wad : GameWads) {
    if (!GameWadFound(wad)) continue;
    Settings.HasFullEpisodes = wad.FullEpisodes;
    // DOOM II's WAD and no game WAD of DOOM: the game is DOOM II, whatever
    // program was found (else DOOM's menus and a -warp E M that DOOM II's
    // engine reads as a map number).
    bool doomWadToo = false;
    for (const GameWad& other : GameWads) {
      doomWadToo = doomWadToo || (other.Mission != wad.Mission && GameWadFound(other));
    }
    if (wad.Mission == GameMission::Doom2 && !doomWadToo) Settings.IsDoom2 = true;
    return;
  }
  dos::ClrScr();
  dos::WriteLn("Quarvel can not find DOOM.WAD or DOOM1.WAD in the path of DOOM.EXE");
  // What the host lacks, where Quarvel looked for it and what to install.
  const std::vector<std::string>& missing = dos::CurrentHostInstallation().missing;
  if (!missing.empty()) dos::WriteLn();
  for (const std::string& line : missing) dos::WriteLn(line);
  dos::ReadLine();
  dos::Halt(ExitNoLaunch);
}

void AskVersion() {
  // DOOM II came out as v1.666.
  if (InstalledGame().Mission == GameMission::Doom2) {
    Settings.DoomVersion = DoomV1666;
    return;
  }
  ShowInstallBanner();
  Settings.DoomVersion =
      AskChoice("What version of DOOM are you using?",
                {"Doom v1.0 or v1.1", "Doom v1.2", "Doom v1.666"}, Settings.DoomVersion);
  if (Settings.DoomVersion != DoomV11) return;
  ShowInstallBanner();
  dos::TextColor(White);
  int row = dos::WhereY() + 3;
  for (const char* line :
       {"Quarvel is useless without v1.2 or higher of DOOM.",
        "v1.1 or less does not have SERSETUP.EXE (which is needed for modem play)",
        "nor does it have network error checking that v1.2+ has, so D/L the",
        "upgrade patch, called DM1_2SPT.ZIP to upgrade to v1.2", "",
        "If you want to by pass this auto-exit of the Quarvel install",
        "type QUARVEL /C again and this time say you have v1.2, but",
        "you should not do this unless you absolutly must."}) {
    WriteCentredOnRow(row++, line);
  }
  dos::ReadLine();
  RemoveLaunchBatch();
  dos::Halt(ExitNoLaunch);
}

// A question that does not apply still gets its setting assigned, so no answer from an earlier
// set-up lingers. A null modem, for example, gets the COM question, an empty IPX port and
// CallWaitingAsk.
void AskNetwork() {
  ShowInstallBanner();
  // The answer is stored unconverted and compared with the Network constants, so the items must
  // keep the order of those constants.
  Settings.NetworkType = AskChoice(
      "What network type in Doom do you use, when you do?",
      {"I always use a Modem.", "I always use a Null Modem Cable.", "I always use an IPX Network.",
       "I change every once in a while, so prompt me each time.",
       "I never network.  I always play alone."},
      Settings.NetworkType, "NOTE: If choose a network setup you will also be able to",
      "play alone. So select the one you will use when you network.");
  const std::int16_t network = Settings.NetworkType;

  ShowInstallBanner();
  if (network == NetworkIpx || network == NetworkNever) {
    // Even an unused port needs a value from 1 to ComPortAsk, or CopyConfigRecord would reject the
    // saved record.
    Settings.ComPort = ComPortAsk;
  } else {
    Settings.ComPort =
        AskChoice("What COM port do you use?",
                  {"I always use COM1.", "I always use COM2.", "I always use COM3.",
                   "I always use COM4.", "I change every once in a while, so prompt me each time."},
                  Settings.ComPort);
  }

  ShowInstallBanner();
  if (network == NetworkIpx || network == NetworkAsk) {
    Settings.IpxPort = AskText("What is your default IPX port Setting?",
                               "NOTE: Keep it blank to have Quarvel prompt you each time.",
                               "Default IPX Port", 21, Settings.IpxPort);
  } else {
    Settings.IpxPort.Clear();
  }

  ShowInstallBanner();
  // A null modem cable is left out although it uses a COM port, since no number is dialled over
  // it.
  if (network == NetworkModem || network == NetworkAsk) {
    Settings.CallWaiting = AskChoice(
        "Do you want Quarvel to add *70 to disable call waiting?",
        {"No, never add *70 to the number I dial.", "Yes, always add *70 to the number I dial.",
         "Sometimes, ask me each time if I want to add *70"},
        Settings.CallWaiting);
  } else {
    Settings.CallWaiting = CallWaitingAsk;
  }
}

void AskDirectories() {
  ShowInstallBanner();
  // This marker text is swapped for the game folder before the question, so the player is offered
  // a usable path. A blank kept from an earlier set-up is not touched.
  if (Settings.WadDir == "FiRsT") Settings.WadDir = Settings.DoomDir;
  Settings.WadDir = AskText("Where do you keep your External WADS?",
                            "NOTE: Keep it blank if you do not use external wads",
                            "Default WADS Dir", 45, Settings.WadDir);
  KeepFullPath(Settings.WadDir);

  ShowInstallBanner();
  // Without the full episodes the question is skipped and DehDir keeps the value it had.
  if (Settings.HasFullEpisodes) {
    Settings.DehDir = AskText("Where do you keep your *.DEH Files?",
                              "NOTE: Keep it blank do not use DeHacked by Mervane",
                              "Default DEH Dir", 45, Settings.DehDir);
    KeepFullPath(Settings.DehDir);
    DropTrailingBackslash(Settings.DehDir);
  }
}

void ShowClosingScreen() {
  dos::TextColor(White);
  RemoveLaunchBatch();
  dos::ClrScr();
  dos::TextColor(White);
  dos::GotoXY(1, 3);
  for (const char* line : {"To reconfigure Quarvel later type QUARVEL /C",
                           "To customize the colors in Quarvel type QUARVEL /COLOR",
                           "To start Quarvel just type QUARVEL", "", "Thanks for trying Quarvel"}) {
    dos::WriteLn(line);
  }
  ReadKeyCode();
}

}  // namespace

// The background is set before ClrScr so that the whole screen turns blue; the banner lines then
// go on black, and blue is set again for what follows. The menu items are cleared at the end, so a
// caller must draw the banner before it fills a menu, as AskChoice does.
void ShowInstallBanner() {
  dos::TextBackground(Blue);
  dos::TextColor(LightRed);
  dos::ClrScr();
  dos::TextBackground(Black);
  int row = 2;
  for (const char* line :
       {"You are now installing Quarvel. Quarvel will give you a series of choices",
        "to select from. Select the best one for you. The information will be saved",
        "in QUARVEL.CFG, if you have any errors after installing try",
        "deleting QUARVEL.* and re-installing."}) {
    dos::GotoXY(2, row++);
    dos::Write(line);
  }
  dos::GotoXY(1, 6);
  dos::TextBackground(Blue);
  ClearMenuItems();
}

void ProbeDrives() {
  // Starting from zero drops drives that were stored earlier but are gone now.
  Settings.DriveMask = {0, 0};
  for (int drive = 0; drive < 24; ++drive) {
    if (!dos::DriveExists(static_cast<char>('A' + drive))) continue;
    auto& word = Settings.DriveMask[static_cast<std::size_t>(drive / 16)];
    // Drive C is number 2 and sets bit 2 of the first word (4); drive R is number 17 and sets bit
    // 1 of the second word (2).
    word = static_cast<std::uint16_t>(word | 1U << (drive % 16));
  }
}

void RunInstallWizard() {
  // The default colours are in place before the first menu, as ChooseColorPreset comes only near
  // the end.
  ColorScheme.Slot = NumberedSlots(DefaultColorSlots);
  ShowTitlePictureIfPresent();
  dos::TextColor(White);
  dos::TextBackground(Black);
  SetCursor(CursorHidden);

  LocateDoom();
  LocateGameWad();
  AskVersion();
  AskNetwork();
  AskDirectories();

  ShowInstallBanner();
  Settings.ReloadMode = static_cast<std::uint8_t>(AskChoice(
      "Do you want Quarvel to re-load itself every time?",
      {"No, only make Quarvel load once.", "Yes, always load Quarvel backup after I exit DOOM."},
      Settings.ReloadMode));

  ShowInstallBanner();
  ChooseColorPreset();

  ShowInstallBanner();
  // The same condition as for call waiting: the phone book matters only when a modem may be used.
  if (Settings.NetworkType == NetworkModem || Settings.NetworkType == NetworkAsk) {
    EditPhoneBook();
  }

  // The drive mask is part of the record, so it has to be fresh before WriteConfigFile builds it.
  // That call returns only on success, so the closing screen means the answers are stored.
  ProbeDrives();
  WriteConfigFile();
  ShowClosingScreen();
  dos::Halt(ExitNoLaunch);
}
