#pragma once
// QUARVEL.WDI: load count, play type and rating of every WAD met in the WAD
// browser, one 74-byte record per WAD path, and the tables that mirror it for
// the current file list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/file_list.h"
#include "platform/text/pstring.h"

inline constexpr std::size_t WadInfoRecordSize = 74;
inline constexpr std::size_t WadPathCapacity = 70;

// WadFlags bits.
inline constexpr std::uint8_t WadFlagDeathmatch = 1;
inline constexpr std::uint8_t WadFlagCooperative = 2;
inline constexpr std::uint8_t WadFlagBad = 4;
inline constexpr std::uint8_t WadFlagPoor = 8;
inline constexpr std::uint8_t WadFlagAverage = 16;
inline constexpr std::uint8_t WadFlagGood = 32;
inline constexpr std::uint8_t WadFlagAwesome = 64;
inline constexpr std::uint8_t WadFlagTypeBits = WadFlagDeathmatch | WadFlagCooperative;
inline constexpr std::uint8_t WadFlagRatingBits =
    WadFlagBad | WadFlagPoor | WadFlagAverage | WadFlagGood | WadFlagAwesome;

struct WadInfoRecord {
  PString<WadPathCapacity> WadPath;
  bool PathValid = true;  // false when the stored length byte is above 70: matches nothing
  std::int16_t WadLoadCount = 0;
  std::uint8_t WadFlags = 0;
};

using WadInfoBytes = std::array<std::uint8_t, WadInfoRecordSize>;
WadInfoRecord DecodeWadInfoRecord(std::span<const std::uint8_t, WadInfoRecordSize> bytes);
WadInfoBytes EncodeWadInfoRecord(const WadInfoRecord& record);  // unused path bytes are zero
bool WadPathEquals(const WadInfoRecord& record, std::string_view path);

struct WadInfoTableRecord {
  std::array<std::int16_t, FileListCapacity + 1> WadLoadCount{};  // 1..500
  std::array<std::uint8_t, FileListCapacity + 1> WadFlags{};
};
extern WadInfoTableRecord WadInfoTable;

// Fills the tables from the records for the names of FileListState in that
// directory; a later record for a path overrides an earlier one.
void MatchWadInfo(const std::vector<WadInfoRecord>& records, std::string_view directory,
                  WadInfoTableRecord& table);

// "<HomeDir>\quarvel.wdi".
std::string WadInfoPath();

void ReadWadInfo(std::string_view directory);
void StoreWadInfo(std::string_view path, std::int16_t index, std::int16_t countDelta,
                  std::int16_t flags);
