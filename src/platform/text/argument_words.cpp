/*
 * Cuts a text into words by skipping a run of blanks, then taking everything up to the next blank.
 */
#include "platform/text/argument_words.h"

namespace dos {

std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < arguments.size()) {
    while (at < arguments.size() && (arguments[at] == ' ' || arguments[at] == '\t' ||
                                     arguments[at] == '\r' || arguments[at] == '\n')) {
      ++at;
    }
    const std::size_t start = at;
    while (at < arguments.size() && arguments[at] != ' ' && arguments[at] != '\t' &&
           arguments[at] != '\r' && arguments[at] != '\n') {
      ++at;
    }
    // Trailing blanks leave an empty stretch at the end, which must not become a word.
    if (at > start) words.emplace_back(arguments.substr(start, at - start));
  }
  return words;
}

}  // namespace dos
