/*
 * Checks WrapWords against a table of texts wrapped at 10 columns, including line breaks, empty
 * text and words too long for a row.
 */
#include "platform/text/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dos::WrapWords;
using Rows = std::vector<std::string>;

TEST(WordWrapTest, BreaksAtTheLastBlankThatFits) {
  struct Case {
    const char* text;
    Rows rows;
  };
  // "ten chars!" has exactly 10 characters and stays whole; "exactly ten" has 11 and breaks at its
  // blank.
  const Case cases[] = {
      {"short line", {"short line"}},
      {"exactly ten", {"exactly", "ten"}},
      {"ten chars!", {"ten chars!"}},
      {"one two three four", {"one two", "three four"}},
      {"/a/path/longer/than/a/row ended", {"/a/path/longer/than/a/row", "ended"}},
      {"two\r\nlines", {"two", "lines"}},
      {"one two three\nfour", {"one two", "three", "four"}},
      {"  indented", {"  indented"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, 10), c.rows) << c.text;
}

}  // namespace
