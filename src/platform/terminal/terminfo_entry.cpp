/*
 * Finds a terminal's compiled terminfo file, checks its layout once and then answers capability
 * queries from the bytes kept in memory. ReadTerminfoEntry builds the list of folders and passes
 * the first file it can open to Parse. Parse walks the sections in file order with a Reader,
 * recording where each lies and, for the extended part, which names go with which values. The
 * query methods decode numbers and strings on demand, relying on the bounds that Parse
 * established.
 */
#include "platform/terminal/terminfo_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/posix/xdg_dirs.h"

namespace dos {

namespace {

// The file's magic numbers: numbers of 16 bits, or of 32 bits.
constexpr int Magic16 = 0432;
// Both are octal: 01036 is 0x21E, stored as the bytes 1E 02.
constexpr int Magic32 = 01036;
// The largest compiled entry the terminfo library reads.
constexpr std::size_t MaxEntrySize = 32768;

// Reads the file's little-endian fields in order; any read past its end
// marks the whole reading failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  int Short() {
    // A failed read gives 0 and does not advance, so a caller can read several fields and test
    // Failed once after them.
    if (!Have(2)) return 0;
    const int value = ShortIn(bytes_, at_);
    at_ += 2;
    return value;
  }
  // Where `count` bytes lie, and past them.
  std::size_t Skip(std::size_t count) {
    // The start is returned even when the bytes are not there; it may be used only after Failed
    // has been checked.
    const std::size_t start = at_;
    if (Have(count)) at_ += count;
    return start;
  }
  void AlignToEven() {
    if (at_ % 2 == 1 && at_ < bytes_.size()) ++at_;
  }
  [[nodiscard]] bool AtEnd() const { return at_ >= bytes_.size(); }
  [[nodiscard]] bool Failed() const { return failed_; }

  // Signed, so that FF FF reads as -1 and FE FF as -2, the marks for absent and cancelled. The
  // bounds are the caller's to check.
  static int ShortIn(std::string_view bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
  }

 private:
  bool Have(std::size_t count) {
    // at_ never passes the end, so the subtraction cannot wrap. failed_ is never cleared: after
    // one failure every later read fails too.
    if (count > bytes_.size() - at_) failed_ = true;
    return !failed_;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The NUL-ended string at `offset` of `table` (where `table` lies at
// `tableAt`); nothing for an absent (-1) or cancelled (-2) one, one out of
// the table or one without its NUL.
template <class Span>
std::optional<Span> StringAt(std::string_view table, std::size_t tableAt, int offset) {
  // Span is private to TerminfoEntry, hence the template parameter. The result is a position in
  // the whole file, without the NUL: offset 3 in a table at 100, with the NUL at 7, gives at 103
  // and size 4.
  if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
  const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
  if (end == std::string_view::npos) return std::nullopt;
  return Span{tableAt + static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset)};
}

// A field of 0x8000 or more reads as negative and would become a huge size once cast to size_t.
bool ValidCount(int count) { return count >= 0; }

}  // namespace

int TerminfoEntry::ShortAt(std::size_t at) const { return Reader::ShortIn(bytes_, at); }

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::string bytes) {
  TerminfoEntry entry;
  entry.bytes_ = std::move(bytes);
  // This view and the reader point into entry.bytes_, which must stay unchanged until the return.
  // The spans kept in the entry are offsets, so they survive its being moved or copied.
  const std::string_view all = entry.bytes_;
  Reader in(all);
  const int magic = in.Short();
  // Input under two bytes ends here too, as its magic reads as 0.
  if (magic != Magic16 && magic != Magic32) return std::nullopt;
  entry.wide_ = magic == Magic32;
  const int namesSize = in.Short();
  const int flagCount = in.Short();
  const int numberCount = in.Short();
  const int stringCount = in.Short();
  const int tableSize = in.Short();
  if (in.Failed() || !ValidCount(namesSize) || !ValidCount(flagCount) || !ValidCount(numberCount) ||
      !ValidCount(stringCount) || !ValidCount(tableSize)) {
    return std::nullopt;
  }
  // Each call moves the reader on, so the calls must follow the order of the sections in the file.
  const auto span = [&in](std::size_t count) { return Span{in.Skip(count), count}; };
  in.Skip(static_cast<std::size_t>(namesSize));
  entry.flags_ = span(static_cast<std::size_t>(flagCount));
  // Numbers start at an even offset: after the 12-byte header, 5 bytes of names and 2 flags end at
  // 19, so one padding byte is skipped.
  in.AlignToEven();
  const std::size_t numberSize = entry.wide_ ? 4 : 2;
  entry.numbers_ = span(static_cast<std::size_t>(numberCount) * numberSize);
  entry.offsets_ = span(static_cast<std::size_t>(stringCount) * 2);
  entry.table_ = span(static_cast<std::size_t>(tableSize));
  if (in.Failed()) return std::nullopt;

  // The extended capabilities, when the file goes on.
  in.AlignToEven();
  if (in.AtEnd()) return entry;
  const int extFlags = in.Short();
  const int extNumbers = in.Short();
  const int extStrings = in.Short();
  in.Short();  // the count of strings present and names, which the offsets tell too
  const int extTableSize = in.Short();
  if (in.Failed() || !ValidCount(extFlags) || !ValidCount(extNumbers) || !ValidCount(extStrings) ||
      !ValidCount(extTableSize)) {
    return std::nullopt;
  }
  const Span flags = span(static_cast<std::size_t>(extFlags));
  in.AlignToEven();
  // Extended numbers are stepped over, not kept; only their size matters for finding what follows.
  span(static_cast<std::size_t>(extNumbers) * numberSize);
  const Span values = span(static_cast<std::size_t>(extStrings) * 2);
  // One name for each capability, in the order flags, numbers, strings, whether or not it has a
  // value.
  const auto nameCount = static_cast<std::size_t>(extFlags + extNumbers + extStrings);
  const Span names = span(nameCount * 2);
  const Span table = span(static_cast<std::size_t>(extTableSize));
  if (in.Failed()) return std::nullopt;
  const std::string_view tableBytes = entry.Part(table);
  // The names follow the last of the values.
  std::vector<std::optional<Span>> valueSpans;
  std::size_t namesStart = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(extStrings); ++i) {
    valueSpans.push_back(StringAt<Span>(tableBytes, table.at, entry.ShortAt(values.at + 2 * i)));
    if (valueSpans.back()) {
      // The furthest end of a value, relative to the table and past its NUL: a last value at 10 of
      // size 4 puts the names at 15. With no values present they start at 0.
      namesStart =
          std::max(namesStart, valueSpans.back()->at - table.at + valueSpans.back()->size + 1);
    }
  }
  namesStart = std::min(namesStart, tableBytes.size());
  const auto nameOf = [&](std::size_t i) {
    // Name offsets count from the first name, not from the start of the table.
    return StringAt<Span>(tableBytes.substr(namesStart), table.at + namesStart,
                          entry.ShortAt(names.at + 2 * i));
  };
  for (std::size_t i = 0; i < static_cast<std::size_t>(extFlags); ++i) {
    const auto name = nameOf(i);
    // A capability without a readable name makes the whole entry invalid, while an absent string
    // value is merely left out below.
    if (!name) return std::nullopt;
    if (all[flags.at + i] == 1) entry.extendedFlags_.push_back(*name);
  }
  // Skips the names of the flags and numbers.
  const auto firstString = static_cast<std::size_t>(extFlags + extNumbers);
  for (std::size_t i = 0; i < valueSpans.size(); ++i) {
    const auto name = nameOf(firstString + i);
    if (!name) return std::nullopt;
    if (valueSpans[i]) entry.extendedStrings_.emplace_back(*name, *valueSpans[i]);
  }
  return entry;
}

bool TerminfoEntry::Flag(std::size_t index) const {
  // Only a byte of 1 counts as set; a cancelled flag reads as false.
  return index < flags_.size && bytes_[flags_.at + index] == 1;
}

int TerminfoEntry::Number(std::size_t index) const {
  const std::size_t size = wide_ ? 4 : 2;
  if (index >= numbers_.size / size) return -1;
  const std::size_t at = numbers_.at + index * size;
  // The low half is masked because ShortAt extends its sign: 40000 is stored as 0x9C40 and 0, and
  // the low half alone would read as -25536.
  const int value =
      wide_ ? static_cast<std::int32_t>((static_cast<std::uint32_t>(ShortAt(at)) & 0xFFFFu) |
                                        static_cast<std::uint32_t>(ShortAt(at + 2)) << 16)
            : ShortAt(at);
  // Absent and cancelled both come out as -1.
  return value >= 0 ? value : -1;
}

std::optional<std::string> TerminfoEntry::String(std::size_t index) const {
  // The index must be checked here, since ShortAt reads without a bounds check.
  if (index >= offsets_.size / 2) return std::nullopt;
  const auto span = StringAt<Span>(Part(table_), table_.at, ShortAt(offsets_.at + 2 * index));
  return span ? std::optional<std::string>(Part(*span)) : std::nullopt;
}

bool TerminfoEntry::ExtendedFlag(std::string_view name) const {
  for (const Span& flag : extendedFlags_) {
    if (Part(flag) == name) return true;
  }
  return false;
}

std::optional<std::string> TerminfoEntry::ExtendedString(std::string_view name) const {
  for (const auto& [key, value] : extendedStrings_) {
    if (Part(key) == name) return std::string(Part(value));
  }
  return std::nullopt;
}

std::optional<TerminfoEntry> ReadTerminfoEntry(std::string_view term) {
  // The name becomes the last part of a path and its first character names a folder, so it must be
  // a non-empty plain file name.
  if (term.empty() || term.find('/') != std::string_view::npos || term == "." || term == "..") {
    return std::nullopt;
  }
  std::vector<std::string> dirs;
  if (const char* own = std::getenv("TERMINFO"); own != nullptr && *own != '\0') {
    dirs.emplace_back(own);
  }
  if (const std::string home = HomeDirectory(); !home.empty()) dirs.push_back(home + "/.terminfo");
  const char* const systemDirs[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  if (const char* list = std::getenv("TERMINFO_DIRS"); list != nullptr && *list != '\0') {
    const std::string_view all = list;
    // An empty element stands for the system folders: "a::b" gives a, the three folders, then b.
    // The <= lets a trailing colon count as an empty element as well.
    for (std::size_t start = 0; start <= all.size();) {
      const std::size_t colon = std::min(all.find(':', start), all.size());
      if (colon == start) {
        dirs.insert(dirs.end(), std::begin(systemDirs), std::end(systemDirs));
      } else {
        dirs.emplace_back(all.substr(start, colon - start));
      }
      start = colon + 1;
    }
  } else {
    dirs.insert(dirs.end(), std::begin(systemDirs), std::end(systemDirs));
  }
  char hex[3];
  // Entries may be filed under the first character or its hex code: xterm is tried in x, then in
  // 78.
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term.front()));
  for (const std::string& dir : dirs) {
    for (const std::string& sub : {std::string(1, term.front()), std::string(hex)}) {
      const std::string path = dir + "/" + sub + "/" + std::string(term);
      // O_NONBLOCK keeps the open from hanging on a FIFO; the fstat below then turns down what is
      // not a regular file.
      const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat st {};
      std::string bytes;
      const bool fits = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                        static_cast<std::size_t>(st.st_size) <= MaxEntrySize;
      if (fits) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        const ssize_t got = read(fd, bytes.data(), bytes.size());
        // A failed read leaves no bytes, which Parse refuses.
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      }
      close(fd);
      // The first file that opens decides: if it is unsuitable or does not parse, later folders
      // are not tried.
      if (!fits) return std::nullopt;
      return TerminfoEntry::Parse(std::move(bytes));
    }
  }
  return std::nullopt;
}

}  // namespace dos
