#pragma once
// Which host names of a directory fold to which 8.3 name, taken from the
// directory read alone: the entries that compete for a DOS name, without
// looking at any of them. Kept in one flat block of records, so that it is
// cheap to build and is its own stored form.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos::host {

class NameIndex {
 public:
  // From the host names of a directory; names that cannot be an 8.3 name
  // are left out.
  static NameIndex Of(const std::vector<std::string>& hostNames);
  // From the stored form; none when the bytes are not one.
  static std::optional<NameIndex> FromBytes(std::string bytes);

  // The host names that fold to `shortName`, bytewise ascending.
  [[nodiscard]] std::vector<std::string> HostNamesOf(std::string_view shortName) const;
  // The stored form: records "SHORT\0host\0" in ascending order.
  [[nodiscard]] const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::vector<std::size_t> records_;  // where each record starts
};

}  // namespace dos::host
