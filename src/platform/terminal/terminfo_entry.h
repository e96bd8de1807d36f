#pragma once
// A terminal's compiled terminfo entry, read from its file as the terminfo
// library would find it, without the library's set-up of the terminal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class TerminfoEntry {
 public:
  // The entry in the file's bytes (the 16-bit and the 32-bit number form,
  // with the extended capabilities); nothing when they are not one.
  static std::optional<TerminfoEntry> Parse(std::string bytes);

  // By the standard capabilities' numbers (term(5)); absent ones are false,
  // -1 and empty.
  [[nodiscard]] bool Flag(std::size_t index) const;
  [[nodiscard]] int Number(std::size_t index) const;
  [[nodiscard]] std::optional<std::string> String(std::size_t index) const;
  // The extended capabilities (Ss, RGB, ...) by name.
  [[nodiscard]] bool ExtendedFlag(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> ExtendedString(std::string_view name) const;

 private:
  // Where a part lies in bytes_.
  struct Span {
    std::size_t at = 0;
    std::size_t size = 0;
  };
  [[nodiscard]] std::string_view Part(Span span) const {
    return std::string_view(bytes_).substr(span.at, span.size);
  }
  [[nodiscard]] int ShortAt(std::size_t at) const;

  std::string bytes_;  // the whole file: capabilities are read from it when asked for
  bool wide_ = false;
  Span flags_;                                          // a byte each
  Span numbers_;                                        // 2 or 4 bytes each
  Span offsets_;                                        // of the strings, 2 bytes each
  Span table_;                                          // the strings
  std::vector<Span> extendedFlags_;                     // the names of those set
  std::vector<std::pair<Span, Span>> extendedStrings_;  // name, value
};

// The entry of terminal `term` from the first of the places the terminfo
// library looks in ($TERMINFO, ~/.terminfo, $TERMINFO_DIRS, the system's
// folders) that holds a file for it; nothing when none does or it can not
// be read as one.
std::optional<TerminfoEntry> ReadTerminfoEntry(std::string_view term);

}  // namespace dos
