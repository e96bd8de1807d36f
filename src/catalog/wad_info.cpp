/*
 * Keeps a load count and a flag byte for each WAD path in a file of fixed-size records, and copies
 * them into WadInfoTable under the index each WAD has in the file list. ReadWadInfo fills the
 * table, so it must run after the list is sorted and padded. StoreWadInfo changes one path's data
 * in the file. Both load through LoadRecords, which repairs a damaged file first, so a record's
 * place in memory is also its place on disk.
 */
#include "catalog/wad_info.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "common/file_exists.h"
#include "common/little_endian.h"
#include "common/program_dir.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"

WadInfoTableRecord WadInfoTable;

namespace {

// Byte 0 holds the path length and the path starts at byte 1; the count takes bytes 71 and 72, low
// byte first.
constexpr std::size_t CountOffset = 71;
constexpr std::size_t FlagsOffset = 73;

// A count past the top wraps instead of stopping: 32767 plus 1 gives -32768.
std::int16_t AddWrapping(std::int16_t a, std::int16_t b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
}

std::int16_t CountOf(std::span<const std::uint8_t, WadInfoRecordSize> raw) {
  return static_cast<std::int16_t>(LittleEndianWord(raw, CountOffset));
}

void SetCount(WadInfoBytes& raw, std::int16_t count) {
  PutLittleEndianWord(raw, CountOffset, static_cast<std::uint16_t>(count));
}

std::uint32_t OffsetOf(std::size_t record) {
  return static_cast<std::uint32_t>(record * WadInfoRecordSize);
}

// A damaged file is written anew, whole, with the records that still read.
void RewriteWadInfo(dos::File& file, const std::string& path,
                    const std::vector<WadInfoBytes>& records) {
  // The old handle is closed before the file is created again, and the same variable is reopened
  // at the end, so the caller can go on using and closing it.
  dos::CheckIo(dos::FileClose(file), "QUARVEL.WDI repair");
  dos::File fresh;
  dos::CheckIo(dos::FileCreate(fresh, path), "QUARVEL.WDI repair");
  for (const WadInfoBytes& raw : records) {
    dos::CheckIo(dos::FileWrite(fresh, raw.data(), raw.size()), "QUARVEL.WDI repair");
  }
  dos::CheckIo(dos::FileClose(fresh), "QUARVEL.WDI repair");
  dos::CheckIo(dos::FileOpenReadWrite(file, path), "QUARVEL.WDI open");
}

// Reads every whole record of the open file. A file that is not a whole
// number of records, or has records that cannot be read, is rewritten with
// the readable ones, so that the stores after it find whole records again.
std::vector<WadInfoBytes> LoadRecords(dos::File& file, const std::string& path) {
  std::vector<WadInfoBytes> records;
  std::uint32_t size = 0;
  dos::CheckIo(dos::FileSize(file, size), "QUARVEL.WDI size");
  // Integer division drops a torn tail: three records and ten stray bytes give 3, and the
  // remainder triggers the rewrite below.
  const std::size_t whole = size / WadInfoRecordSize;
  records.resize(whole);

  bool readFailed = false;
  if (whole > 0) {
    dos::CheckIo(dos::FileSeek(file, 0), "QUARVEL.WDI seek");
    // One read fetches everything; only if it fails are the records tried singly.
    readFailed = dos::FileRead(file, records.data(), whole * WadInfoRecordSize) != dos::ErrNone;
  }
  if (readFailed) {
    // One record at a time, keeping every record that still reads.
    std::vector<WadInfoBytes> readable;
    for (std::size_t k = 0; k < whole; ++k) {
      WadInfoBytes raw{};
      if (dos::FileSeek(file, OffsetOf(k)) != dos::ErrNone) continue;
      if (dos::FileRead(file, raw.data(), raw.size()) != dos::ErrNone) continue;
      readable.push_back(raw);
    }
    records = std::move(readable);
  }
  // Skipped records leave gaps on disk that the returned vector lacks. Rewriting closes them, and
  // StoreWadInfo depends on that when it seeks by vector index.
  if (readFailed || size % WadInfoRecordSize != 0) RewriteWadInfo(file, path, records);
  return records;
}

}  // namespace

WadInfoRecord DecodeWadInfoRecord(std::span<const std::uint8_t, WadInfoRecordSize> bytes) {
  WadInfoRecord record;
  const std::size_t length = bytes[0];
  // An overlong length byte marks the path invalid and the text is cut to capacity, so the copy
  // never runs past the path field.
  record.PathValid = length <= WadPathCapacity;
  record.WadPath.Assign(std::string_view(reinterpret_cast<const char*>(bytes.data() + 1),
                                         std::min(length, WadPathCapacity)));
  record.WadLoadCount = CountOf(bytes);
  record.WadFlags = bytes[FlagsOffset];
  return record;
}

WadInfoBytes EncodeWadInfoRecord(const WadInfoRecord& record) {
  WadInfoBytes raw{};
  const std::string_view path = record.WadPath.View();
  raw[0] = static_cast<std::uint8_t>(path.size());
  std::copy(path.begin(), path.end(), raw.begin() + 1);
  SetCount(raw, record.WadLoadCount);
  raw[FlagsOffset] = record.WadFlags;
  return raw;
}

// The comparison is exact, padding blanks included. An invalid record never matches, even if its
// shortened text happens to equal a real path.
bool WadPathEquals(const WadInfoRecord& record, std::string_view path) {
  return record.PathValid && record.WadPath.View() == path;
}

// Keys are the directory, a backslash and the padded entry, the form the browser stores. If
// several records hold one path, the last in the file wins. Entries without a record are left
// untouched, so the caller clears the table first.
void MatchWadInfo(const std::vector<WadInfoRecord>& records, std::string_view directory,
                  WadInfoTableRecord& table) {
  const int count = std::clamp<int>(FileListState.FileCount, 0, FileListCapacity);
  // Every record is compared with every entry; a map from the entry's full
  // key to its indices gives the same result without the product.
  std::unordered_map<std::string, std::vector<int>> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    std::string key(directory);
    key += '\\';
    key += FileListState.FileList[static_cast<std::size_t>(i)].View();
    entries[key].push_back(i);
  }
  for (const WadInfoRecord& record : records) {
    if (!record.PathValid) continue;
    const auto found = entries.find(record.WadPath.Str());
    if (found == entries.end()) continue;
    for (int i : found->second) {
      table.WadLoadCount[static_cast<std::size_t>(i)] = record.WadLoadCount;
      table.WadFlags[static_cast<std::size_t>(i)] = record.WadFlags;
    }
  }
}

std::string WadInfoPath() { return HomeFile("quarvel.wdi"); }

void ReadWadInfo(std::string_view directory) {
  // Cleared before the file is looked for, so a missing file leaves zeros and not the previous
  // directory's values.
  WadInfoTable = {};
  const std::string path = WadInfoPath();
  if (!FileExists(path)) return;
  dos::File file;
  // Opened for writing too, since loading may have to repair the file.
  dos::CheckIo(dos::FileOpenReadWrite(file, path), "QUARVEL.WDI open");
  const std::vector<WadInfoBytes> raw = LoadRecords(file, path);
  std::vector<WadInfoRecord> records;
  records.reserve(raw.size());
  for (const WadInfoBytes& bytes : raw) records.push_back(DecodeWadInfoRecord(bytes));
  MatchWadInfo(records, directory, WadInfoTable);
  dos::CheckIo(dos::FileClose(file), "QUARVEL.WDI close");
}

// Adds countDelta to the path's count and, unless flags is negative, replaces its flag byte: -1
// keeps the old flags, 0 clears them. In memory only the count changes; a caller that edits flags
// updates the table itself.
void StoreWadInfo(std::string_view path, std::int16_t index, std::int16_t countDelta,
                  std::int16_t flags) {
  const std::string filePath = WadInfoPath();
  dos::File file;
  if (FileExists(filePath)) {
    dos::CheckIo(dos::FileOpenReadWrite(file, filePath), "QUARVEL.WDI open");
  } else {
    dos::CheckIo(dos::FileCreate(file, filePath), "QUARVEL.WDI create");
  }
  // An index outside 1 to 500 skips the table, and only the file is updated.
  if (index >= 1 && index <= FileListCapacity) {
    auto& count = WadInfoTable.WadLoadCount[static_cast<std::size_t>(index)];
    count = AddWrapping(count, countDelta);
  }

  std::vector<WadInfoBytes> records = LoadRecords(file, filePath);
  bool found = false;
  // The search goes on after a match, so duplicates of a path all get the change and the one that
  // wins on reading is current.
  for (std::size_t k = 0; k < records.size(); ++k) {
    WadInfoBytes& raw = records[k];
    if (!WadPathEquals(DecodeWadInfoRecord(raw), path)) continue;
    SetCount(raw, AddWrapping(CountOf(raw), countDelta));
    if (flags >= 0) raw[FlagsOffset] = static_cast<std::uint8_t>(flags & 0xFF);
    dos::CheckIo(dos::FileSeek(file, OffsetOf(k)), "QUARVEL.WDI seek");
    dos::CheckIo(dos::FileWrite(file, raw.data(), raw.size()), "QUARVEL.WDI write");
    found = true;
  }
  // A path seen for the first time is appended: after loading, the file holds exactly
  // records.size() records, so this offset is its end. Its count starts at the delta itself.
  if (!found) {
    WadInfoRecord record;
    record.WadPath = path;
    record.WadLoadCount = countDelta;
    record.WadFlags = flags >= 0 ? static_cast<std::uint8_t>(flags & 0xFF) : 0;
    const WadInfoBytes raw = EncodeWadInfoRecord(record);
    dos::CheckIo(dos::FileSeek(file, OffsetOf(records.size())), "QUARVEL.WDI seek");
    dos::CheckIo(dos::FileWrite(file, raw.data(), raw.size()), "QUARVEL.WDI write");
  }
  dos::CheckIo(dos::FileClose(file), "QUARVEL.WDI close");
}
