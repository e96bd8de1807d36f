#pragma once
// QUARVEL.CFG: one 558-byte record without header, numbers little-endian,
// texts as a length byte followed by their field's characters.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t ConfigRecordSize = 558;

// Where each field of the record starts.
enum ConfigOffset : std::size_t {
  CfgNetworkType = 0,    // 1 byte
  CfgComPort = 1,        // 1 byte
  CfgIpxPort = 2,        // text of 20
  CfgCallWaiting = 23,   // 1 byte
  CfgWadDir = 24,        // text of 45
  CfgPhoneNumbers = 70,  // 9 texts of 20, 21 bytes apart
  CfgPhoneNames = 259,   // 9 texts of 20, 21 bytes apart
  CfgDoomDir = 448,      // text of 45
  CfgDoomVersion = 494,  // signed 16-bit
  CfgHasFullEpisodes = 496,
  CfgReloadMode = 497,
  CfgDehDir = 498,         // text of 45
  CfgDriveMaskLow = 544,   // unsigned 16-bit
  CfgDriveMaskHigh = 546,  // unsigned 16-bit
  CfgColorScheme = 548,    // slots 1..9
  CfgIsDoom2 = 557,
};

// How many characters each text field holds (its length byte is cut to this).
inline constexpr std::size_t CfgIpxPortChars = 20;
inline constexpr std::size_t CfgDirChars = 45;
inline constexpr std::size_t CfgPhoneChars = 20;
inline constexpr std::size_t CfgPhoneStride = CfgPhoneChars + 1;

struct ConfigRecord {
  std::array<std::uint8_t, ConfigRecordSize> Bytes{};
};

// True when value lies outside low..high.
bool OutOfRange(std::int16_t value, std::int16_t low, std::int16_t high);

// Copies the record into the settings field by field in the order start-up
// checks them. Returns false as soon as a checked value is out of range: that
// value and every one before it have been copied, nothing after it.
bool CopyConfigRecord(const ConfigRecord& record);

// The record as the settings would be stored.
ConfigRecord BuildConfigRecord();

// The tested failures of the file: the text at the cursor without a line
// break, one key press, exit code 0.
[[noreturn]] void ConfigFileFailure(std::string_view message);

// Stores the settings as QUARVEL.CFG next to the program. Returns only on
// success; a failure ends the program (message and exit code 0, or a fatal
// I/O error). The old file is replaced only by a completely written new one.
void WriteConfigFile();
