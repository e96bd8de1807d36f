#pragma once
// Directory search (find first / find next) with DOS wildcards and
// attribute masks. Entries carry their DOS name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/find_files.h"

namespace dos {

namespace host {
class OpenDirectory;
}

struct FindData {
  std::string name;  // 8.3 DOS name (or alias), upper case
  // The attributes and size of the entry found. What the directory read does
  // not tell is looked up on the first call, so a search after names alone
  // does not look at every entry.
  [[nodiscard]] std::uint8_t Attr() const;
  [[nodiscard]] std::uint32_t Size() const;

  // internal search state
  std::shared_ptr<const host::OpenDirectory> dir;  // released when the search ends
  std::string pattern;
  std::uint8_t mask = 0;
  std::uint8_t required = 0;
  bool listsDots = false;  // "." and ".." come first (every directory but a root)
  std::size_t next = 0;
  mutable std::uint8_t knownAttr = 0;
  mutable std::uint32_t knownSize = 0;
  mutable bool looked = true;  // knownAttr and knownSize are whole
};
// Entries whose special attributes (hidden, system, directory) are all in
// `attrMask`, and that have every attribute of `required` (as the long-name
// search's required attributes: AttrDirectory finds directories only).
[[nodiscard]] int FindFirst(std::string_view dosPattern, std::uint8_t attrMask, FindData& found,
                            std::uint8_t required = 0);
[[nodiscard]] int FindNext(FindData& found);  // 18 when there are no more entries

}  // namespace dos
