/*
 * Splits a text at its line ends and fills each row with as many whole words as fit, counting
 * bytes.
 */
#include "platform/text/word_wrap.h"

namespace dos {

namespace {

void WrapLine(std::string_view text, std::size_t width, std::vector<std::string>& rows) {
  std::string row;
  bool fresh = true;  // blanks that begin a line are kept: they indent it
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // The 1 is the joining blank: at width 5, "ab cd" fits (2 + 1 + 2), and "ef" starts a new row.
    if (!row.empty() && row.size() + 1 + word.size() > width) {
      rows.push_back(row);
      row.clear();
      fresh = true;
    }
    row += (fresh ? "" : " ") + std::string(word);
    fresh = false;
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  // An empty line still gives one empty row, so blank lines survive.
  rows.push_back(row);
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  for (;;) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    WrapLine(line, width, rows);
    if (end == std::string_view::npos) return rows;
    text.remove_prefix(end + 1);
  }
}

}  // namespace dos
