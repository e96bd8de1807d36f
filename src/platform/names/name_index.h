#pragma once
// Which host names of a directory fold to which 8.3 name, taken from the
// directory read alone: the entries that compete for a DOS name, without
// looking at any of them. A name that cannot be an 8.3 name is kept too,
// under its ASCII upper case behind a mark no 8.3 name starts with, so that
// any name can be asked for without regard to case. Kept as one flat block
// of records and a table of where each starts, so that it is cheap to build
// and is its own stored form.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos::host {

class NameIndex {
 public:
  // From the host names of a directory.
  static NameIndex Of(const std::vector<std::string>& hostNames);
  // From records alone ("SHORT\0host\0" in ascending order); none when the
  // bytes are not that.
  static std::optional<NameIndex> FromBytes(std::string bytes);
  // Over records and the table of where each starts (4 bytes each, least
  // significant first), both held by `keep` (a stored file as the host maps
  // it), taken as they are: any bytes are safe to look up in, and an index
  // this program wrote answers as it did.
  static NameIndex FromTable(std::shared_ptr<const void> keep, std::string_view records,
                             std::string_view table);

  // The host names that fold to `shortName`, bytewise ascending.
  [[nodiscard]] std::vector<std::string> HostNamesOf(std::string_view shortName) const;
  // The host names that are `hostName` without regard to ASCII case,
  // bytewise ascending.
  [[nodiscard]] std::vector<std::string> HostNamesInAnyCase(std::string_view hostName) const;
  // The stored form: the records, and the table of their starts.
  [[nodiscard]] std::string_view Bytes() const { return bytes_; }
  [[nodiscard]] std::string_view Table() const { return table_; }

 private:
  [[nodiscard]] std::size_t Count() const { return table_.size() / 4; }
  [[nodiscard]] std::string_view Record(std::size_t i) const;

  std::shared_ptr<const void> keep_;  // what holds the bytes
  std::string_view bytes_;            // the records
  std::string_view table_;            // where each record starts
};

}  // namespace dos::host
