/*
 * Moves the settings between memory and a fixed-layout record: one function unpacks and checks it,
 * another packs it, and WriteConfigFile stores the packed form. Both directions work on the shared
 * globals Settings and ColorScheme through the same offsets, so a field changed in one must be
 * changed in the other. A file that cannot be created or closed ends the program after a message
 * and a key press.
 */
#include "setup/config_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/little_endian.h"
#include "common/program_dir.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/dos_error_text.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "ui/color_scheme.h"

namespace {

// A text field: the length byte is never trusted beyond the field's room.
std::string_view TextAt(const ConfigRecord& record, std::size_t offset, std::size_t chars) {
  // A stored length of 200 in a field of 45 is read as 45. The view points into the record and
  // must not outlive it.
  const std::size_t length = std::min<std::size_t>(record.Bytes[offset], chars);
  return {reinterpret_cast<const char*>(record.Bytes.data() + offset + 1), length};
}

void PutText(ConfigRecord& record, std::size_t offset, std::size_t chars, std::string_view text) {
  // A longer text is cut to the field, so it cannot run into the next one.
  const std::size_t length = std::min(text.size(), chars);
  record.Bytes[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(text.data(), length, record.Bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

}  // namespace

void ConfigFileFailure(std::string_view message) {
  dos::Write(message);
  dos::ReadKey();
  dos::Halt(0);
}

bool OutOfRange(std::int16_t value, std::int16_t low, std::int16_t high) {
  return value < low || value > high;
}

bool CopyConfigRecord(const ConfigRecord& record) {
  ProgramSettings& s = Settings;
  for (std::size_t slot = 1; slot <= 9; ++slot) {
    // Slots count from 1 and record bytes from 0: slot 9 is byte 548 + 8 = 556, just before
    // CfgIsDoom2.
    ColorScheme.Slot[slot] = record.Bytes[CfgColorScheme + slot - 1];
  }
  s.IsDoom2 = record.Bytes[CfgIsDoom2] != 0;
  s.DriveMask[0] = LittleEndianWord(record.Bytes, CfgDriveMaskLow);
  s.DriveMask[1] = LittleEndianWord(record.Bytes, CfgDriveMaskHigh);
  s.DehDir = TextAt(record, CfgDehDir, CfgDirChars);
  s.ReloadMode = record.Bytes[CfgReloadMode];
  s.HasFullEpisodes = record.Bytes[CfgHasFullEpisodes] != 0;
  // The word is made signed before the range test, so FFFFh counts as -1.
  s.DoomVersion = static_cast<std::int16_t>(LittleEndianWord(record.Bytes, CfgDoomVersion));
  if (OutOfRange(s.DoomVersion, DoomV11, DoomV1666)) return false;
  s.DoomDir = TextAt(record, CfgDoomDir, CfgDirChars);
  s.NetworkType = record.Bytes[CfgNetworkType];
  if (OutOfRange(s.NetworkType, NetworkModem, NetworkNever)) return false;
  s.ComPort = record.Bytes[CfgComPort];
  if (OutOfRange(s.ComPort, 1, ComPortAsk)) return false;
  s.IpxPort = TextAt(record, CfgIpxPort, CfgIpxPortChars);
  s.CallWaiting = record.Bytes[CfgCallWaiting];
  if (OutOfRange(s.CallWaiting, CallWaitingNever, CallWaitingAsk)) return false;
  s.WadDir = TextAt(record, CfgWadDir, CfgDirChars);
  for (std::size_t i = 1; i <= 9; ++i) {
    // Entry 3 starts at 70 + 21 * 2 = 112; the stride covers the length byte and 20 characters.
    s.PhoneBook[i].Number =
        TextAt(record, CfgPhoneNumbers + CfgPhoneStride * (i - 1), CfgPhoneChars);
  }
  for (std::size_t i = 1; i <= 9; ++i) {
    s.PhoneBook[i].Name = TextAt(record, CfgPhoneNames + CfgPhoneStride * (i - 1), CfgPhoneChars);
  }
  return true;
}

ConfigRecord BuildConfigRecord() {
  const ProgramSettings& s = Settings;
  // The record starts zeroed, so the unused room behind each text is stored as zeros.
  ConfigRecord record;
  // The field has one byte: only the low eight bits are kept, and 256 would be stored as 0.
  record.Bytes[CfgNetworkType] = static_cast<std::uint8_t>(s.NetworkType & 0xFF);
  record.Bytes[CfgComPort] = static_cast<std::uint8_t>(s.ComPort & 0xFF);
  PutText(record, CfgIpxPort, CfgIpxPortChars, s.IpxPort);
  record.Bytes[CfgCallWaiting] = static_cast<std::uint8_t>(s.CallWaiting & 0xFF);
  PutText(record, CfgWadDir, CfgDirChars, s.WadDir);
  for (std::size_t i = 1; i <= 9; ++i) {
    PutText(record, CfgPhoneNumbers + CfgPhoneStride * (i - 1), CfgPhoneChars,
            s.PhoneBook[i].Number);
    // The ninth name starts at 259 + 21 * 8 = 427 and ends at 447, right before CfgDoomDir.
    PutText(record, CfgPhoneNames + CfgPhoneStride * (i - 1), CfgPhoneChars, s.PhoneBook[i].Name);
  }
  PutText(record, CfgDoomDir, CfgDirChars, s.DoomDir);
  PutLittleEndianWord(record.Bytes, CfgDoomVersion, static_cast<std::uint16_t>(s.DoomVersion));
  record.Bytes[CfgHasFullEpisodes] = s.HasFullEpisodes ? 1 : 0;
  record.Bytes[CfgReloadMode] = s.ReloadMode;
  PutText(record, CfgDehDir, CfgDirChars, s.DehDir);
  PutLittleEndianWord(record.Bytes, CfgDriveMaskLow, s.DriveMask[0]);
  PutLittleEndianWord(record.Bytes, CfgDriveMaskHigh, s.DriveMask[1]);
  for (std::size_t slot = 1; slot <= 9; ++slot) {
    record.Bytes[CfgColorScheme + slot - 1] = ColorScheme.Slot[slot];
  }
  record.Bytes[CfgIsDoom2] = s.IsDoom2 ? 1 : 0;
  return record;
}

void WriteConfigFile() {
  // The parts are joined without a separator, so the directory has to end with its own.
  const std::string target = ProgramDirectory() + "quarvel.cfg";
  const ConfigRecord record = BuildConfigRecord();

  // A created file replaces the old one only when it is closed complete, so
  // a failed write (a full disk) never costs the configuration that was there.
  dos::File file;
  // The file and the reason are named: "Can't rewrite" alone leaves the
  // player guessing where and why.
  if (const int error = dos::FileCreate(file, target); error != dos::ErrNone) {
    // This call does not return, so the write below runs only on a created file.
    ConfigFileFailure("Can't rewrite quarvel.CFG (" + dos::FExpand(target) + ": " +
                      std::string(dos::DosErrorText(error)) + ")");
  }
  if (const int error = dos::FileWrite(file, record.Bytes.data(), record.Bytes.size());
      error != dos::ErrNone) {
    dos::FatalIoError(error, "WriteConfigFile");
  }
  // The close is checked because the old file is replaced only then: ignoring an error here would
  // report success while the old settings stay on disk.
  if (const int error = dos::FileClose(file); error != dos::ErrNone) {
    ConfigFileFailure("Can't close quarvel.CFG (" + dos::FExpand(target) + ": " +
                      std::string(dos::DosErrorText(error)) + ")");
  }
}
