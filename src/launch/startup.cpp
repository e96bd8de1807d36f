/*
 * Builds up the program's settings in layers and then hands over to one mode. Defaults come first,
 * the configuration record goes over them, and the command-line argument decides between the
 * install wizard, the colour editor, the launch wizard and writing the driver batch. A missing or
 * unusable configuration leads to the install wizard before the argument is looked at. The modes
 * are called through StartUpModes, and RunWizard does not return, so code after it can count on a
 * loaded configuration.
 */
#include "launch/startup.h"

#include <string>

#include "common/file_exists.h"
#include "common/launch_choices.h"
#include "common/program_dir.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "launch/launch_wizard.h"
#include "platform/bios/screen.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "setup/config_file.h"
#include "setup/driver_batch.h"
#include "setup/install_wizard.h"
#include "ui/color_editor.h"
#include "ui/color_scheme.h"
#include "ui/screen_layer.h"
#include "ui/upper_case.h"

StartUpModesRecord RealStartUpModes() {
  return {.InstallWizard = [] { RunInstallWizard(); },
          .ColorEditor = RunColorEditor,
          .LaunchWizard = [] { LaunchWizard(); }};
}

StartUpModesRecord StartUpModes = RealStartUpModes();

namespace {

// The wizards end the program themselves; this only guards against one that returns.
[[noreturn]] void RunWizard(void (*wizard)()) {
  wizard();
  dos::Halt(ExitNoLaunch);
}

// Has to run before LoadConfiguration: when no usable record is found, the install wizard starts
// from these values.
void SetDefaults() {
  ResetColorSlots();
  Settings.IsDoom2 = false;
  LaunchChoices.TurboPercent = TurboNormal;
  Settings.DoomVersion = DoomV1666;
  Settings.DehDir.Clear();
  Settings.DoomDir.Clear();
  Settings.ReloadMode = ReloadOnce;
  Settings.NetworkType = NetworkModem;
  Settings.ComPort = 1;
  Settings.IpxPort.Clear();
  Settings.CallWaiting = CallWaitingNever;
  Settings.WadDir = "FiRsT";
  Settings.DriveMask = {0, 0};
  LaunchChoices.TimeLimit = TimeLimitNone;
  // Phone book entries are used from 1 to 9.
  for (std::size_t i = 1; i <= 9; ++i) Settings.PhoneBook[i].Number.Clear();
  for (std::size_t i = 1; i <= 9; ++i) Settings.PhoneBook[i].Name.Clear();
  Settings.HomeDir.Clear();
  WizardState.ReplayState = ReplayOffered;
}

// The configuration file in the current directory, else beside the program;
// empty when neither holds one (a directory of that name does not count).
std::string FindConfigFile() {
  const std::string name = "quarvel.cfg";
  if (FileExists(name)) return name;
  // ProgramDir ends in a backslash, so the name is simply appended; StartUp must have set it by
  // now.
  const std::string besideProgram = std::string(Settings.ProgramDir.View()) + name;
  if (FileExists(besideProgram)) return besideProgram;
  return {};
}

// Reads the record; a missing, short or out-of-range one runs the install wizard.
void LoadConfiguration() {
  const std::string found = FindConfigFile();
  if (found.empty()) RunWizard(StartUpModes.InstallWizard);

  const std::string path = dos::FExpand(found);
  dos::File file;
  // A file that exists but cannot be opened goes to ConfigFileFailure, whereas a failed read below
  // erases the file and asks for the settings anew.
  if (dos::FileOpenRead(file, path) != dos::ErrNone) ConfigFileFailure("Can't open QUARVEL.CFG");
  ConfigRecord record;
  if (dos::FileRead(file, record.Bytes.data(), record.Bytes.size()) != dos::ErrNone) {
    // The wizard writes a new one; a failure to remove this one changes nothing for it.
    static_cast<void>(dos::FileClose(file));
    static_cast<void>(dos::FileErase(path));
    RunWizard(StartUpModes.InstallWizard);
  }
  if (dos::FileClose(file) != dos::ErrNone) ConfigFileFailure("Can't close QUARVEL.CFG");

  // A record that is refused here also leads to the wizard, but its file is not erased first.
  if (!CopyConfigRecord(record)) RunWizard(StartUpModes.InstallWizard);
}

// Expects text already in capitals, so that any spelling in mixed case matches.
bool IsColorSwitch(const std::string& upper) {
  return upper == "/COLOR" || upper == "/COLORS" || upper == "/COLOUR" || upper == "/COLOURS";
}

}  // namespace

// Bytes after the ninth are ignored.
void LoadColorFile() {
  const std::string path = HomeFile("quarvel.clr");
  if (!FileExists(path)) return;
  dos::File file;
  dos::CheckIo(dos::FileOpenRead(file, path), "LoadColorFile");
  ColorScheme.SlotCount = 0;
  while (ColorScheme.SlotCount < 9) {
    bool atEnd = false;
    dos::CheckIo(dos::FileEof(file, atEnd), "LoadColorFile");
    if (atEnd) break;
    // Raised before the read, so the first byte lands in slot 1. A file of three bytes gives
    // SlotCount 3 and leaves slots 4 to 9 as they were.
    ++ColorScheme.SlotCount;
    dos::CheckIo(
        dos::FileRead(file, &ColorScheme.Slot[static_cast<std::size_t>(ColorScheme.SlotCount)], 1),
        "LoadColorFile");
  }
  dos::CheckIo(dos::FileClose(file), "LoadColorFile");
}

void StartUp() {
  InitScreenLayer();
  SetDefaults();
  Settings.HomeDir = dos::GetCurrentDir();
  dos::ClrScr();
  // Kept so that the launch wizard can put the text colour back before it ends the program.
  Settings.SavedTextAttr = dos::TextAttr();
  Settings.ProgramDir = ProgramDirectory();

  LoadConfiguration();

  // Set again so that the current directory replaces whatever HomeDir holds after loading;
  // LoadColorFile below builds its path from it.
  Settings.HomeDir = dos::GetCurrentDir();
  DropTrailingBackslash(Settings.WadDir);

  const std::string argument = dos::ParamStr(1);
  const std::string upper = UpperCase(argument);
  // Tested before the colour file is read, because an error in that file ends the program and
  // would block the install wizard.
  if (upper == "/C") RunWizard(StartUpModes.InstallWizard);

  LoadColorFile();

  if (IsColorSwitch(upper)) {
    StartUpModes.ColorEditor();
    dos::Halt(0);
  }

  // Compares the argument as typed, unlike the switches above: "startup" in small letters writes
  // the driver batch instead of asking the launch questions.
  if (argument != "STARTUP") {
    WriteDriverBatch(Settings.ReloadMode == ReloadOnce ? DriverBatchForm::LoadOnce
                                                       : DriverBatchForm::Reloading);
    // Queued after the batch has been written; the \r at the end acts as the Enter key.
    StuffKeys("doomrun\r");
    dos::Halt(0);
  }

  RunWizard(StartUpModes.LaunchWizard);
}
