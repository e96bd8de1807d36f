#include "platform/terminal/terminfo_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/posix/xdg_dirs.h"

namespace dos {

namespace {

// The file's magic numbers: numbers of 16 bits, or of 32 bits.
constexpr int Magic16 = 0432;
constexpr int Magic32 = 01036;
// The largest compiled entry the terminfo library reads.
constexpr std::size_t MaxEntrySize = 32768;

// Reads the file's little-endian fields in order; any read past its end
// marks the whole reading failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  int Short() {
    if (!Have(2)) return 0;
    const auto value = static_cast<std::int16_t>(Byte(at_) | Byte(at_ + 1) << 8);
    at_ += 2;
    return value;
  }
  int Number(bool wide) {
    if (!wide) return Short();
    if (!Have(4)) return 0;
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Byte(at_)) |
                                                 Byte(at_ + 1) << 8 | Byte(at_ + 2) << 16 |
                                                 static_cast<std::uint32_t>(Byte(at_ + 3)) << 24);
    at_ += 4;
    return value;
  }
  std::string_view Take(std::size_t count) {
    if (!Have(count)) return {};
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }
  void AlignToEven() {
    if (at_ % 2 == 1 && at_ < bytes_.size()) ++at_;
  }
  [[nodiscard]] bool AtEnd() const { return at_ >= bytes_.size(); }
  [[nodiscard]] bool Failed() const { return failed_; }

 private:
  bool Have(std::size_t count) {
    if (count > bytes_.size() - at_) failed_ = true;
    return !failed_;
  }
  [[nodiscard]] std::uint32_t Byte(std::size_t at) const {
    return static_cast<unsigned char>(bytes_[at]);
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The NUL-ended string at `offset` of `table`; nothing for an absent (-1)
// or cancelled (-2) one, one out of the table or one without its NUL.
std::optional<std::string_view> StringAt(std::string_view table, int offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
  const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
  if (end == std::string_view::npos) return std::nullopt;
  return table.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
}

bool ValidCount(int count) { return count >= 0; }

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::string_view bytes) {
  Reader in(bytes);
  const int magic = in.Short();
  if (magic != Magic16 && magic != Magic32) return std::nullopt;
  const bool wide = magic == Magic32;
  const int namesSize = in.Short();
  const int flagCount = in.Short();
  const int numberCount = in.Short();
  const int stringCount = in.Short();
  const int tableSize = in.Short();
  if (in.Failed() || !ValidCount(namesSize) || !ValidCount(flagCount) || !ValidCount(numberCount) ||
      !ValidCount(stringCount) || !ValidCount(tableSize)) {
    return std::nullopt;
  }
  TerminfoEntry entry;
  in.Take(static_cast<std::size_t>(namesSize));
  for (const char flag : in.Take(static_cast<std::size_t>(flagCount))) {
    entry.flags_.push_back(flag == 1);
  }
  in.AlignToEven();
  for (int i = 0; i < numberCount; ++i) entry.numbers_.push_back(in.Number(wide));
  std::vector<int> offsets;
  for (int i = 0; i < stringCount; ++i) offsets.push_back(in.Short());
  const std::string_view table = in.Take(static_cast<std::size_t>(tableSize));
  if (in.Failed()) return std::nullopt;
  for (const int offset : offsets) {
    const auto value = StringAt(table, offset);
    entry.strings_.push_back(value ? std::optional<std::string>(*value) : std::nullopt);
  }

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
  std::vector<bool> flagValues;
  for (const char flag : in.Take(static_cast<std::size_t>(extFlags))) {
    flagValues.push_back(flag == 1);
  }
  in.AlignToEven();
  for (int i = 0; i < extNumbers; ++i) in.Number(wide);
  std::vector<int> valueOffsets;
  for (int i = 0; i < extStrings; ++i) valueOffsets.push_back(in.Short());
  std::vector<int> nameOffsets;
  for (int i = 0; i < extFlags + extNumbers + extStrings; ++i) nameOffsets.push_back(in.Short());
  const std::string_view extTable = in.Take(static_cast<std::size_t>(extTableSize));
  if (in.Failed()) return std::nullopt;
  // The names follow the last of the values.
  std::size_t namesStart = 0;
  std::vector<std::optional<std::string_view>> values;
  for (const int offset : valueOffsets) {
    values.push_back(StringAt(extTable, offset));
    if (values.back()) {
      namesStart =
          std::max(namesStart, static_cast<std::size_t>(values.back()->data() - extTable.data()) +
                                   values.back()->size() + 1);
    }
  }
  const std::string_view names = extTable.substr(std::min(namesStart, extTable.size()));
  const auto nameOf = [&](std::size_t i) { return StringAt(names, nameOffsets[i]); };
  for (std::size_t i = 0; i < flagValues.size(); ++i) {
    const auto name = nameOf(i);
    if (!name) return std::nullopt;
    if (flagValues[i]) entry.extendedFlags_.emplace_back(*name);
  }
  const auto firstString = static_cast<std::size_t>(extFlags + extNumbers);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto name = nameOf(firstString + i);
    if (!name) return std::nullopt;
    if (values[i]) entry.extendedStrings_.emplace_back(*name, *values[i]);
  }
  return entry;
}

bool TerminfoEntry::Flag(std::size_t index) const { return index < flags_.size() && flags_[index]; }

int TerminfoEntry::Number(std::size_t index) const {
  return index < numbers_.size() && numbers_[index] >= 0 ? numbers_[index] : -1;
}

std::optional<std::string> TerminfoEntry::String(std::size_t index) const {
  return index < strings_.size() ? strings_[index] : std::nullopt;
}

bool TerminfoEntry::ExtendedFlag(std::string_view name) const {
  for (const std::string& flag : extendedFlags_) {
    if (flag == name) return true;
  }
  return false;
}

std::optional<std::string> TerminfoEntry::ExtendedString(std::string_view name) const {
  for (const auto& [key, value] : extendedStrings_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<TerminfoEntry> ReadTerminfoEntry(std::string_view term) {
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
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term.front()));
  for (const std::string& dir : dirs) {
    for (const std::string& sub : {std::string(1, term.front()), std::string(hex)}) {
      const std::string path = dir + "/" + sub + "/" + std::string(term);
      const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat st {};
      std::string bytes;
      const bool fits = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                        static_cast<std::size_t>(st.st_size) <= MaxEntrySize;
      if (fits) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        const ssize_t got = read(fd, bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      }
      close(fd);
      if (!fits) return std::nullopt;
      return TerminfoEntry::Parse(bytes);
    }
  }
  return std::nullopt;
}

}  // namespace dos
