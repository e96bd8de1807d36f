// Text crosses between DOS (CP437) and the host (UTF-8) converted both ways.
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437, TextsCrossTheHostBoundaryConverted) {
  const struct {
    std::string utf8;
    std::string cp437;
  } both[] = {
      {"caf\xC3\xA9", "caf\x82"},
      {"\xE2\x94\x80\xE2\x95\x90 \xCF\x80", "\xC4\xCD \xE3"},  // box lines and pi
      {"-x=1 C:\\A", "-x=1 C:\\A"},
  };
  for (const auto& c : both) {
    EXPECT_EQ(dos::Utf8ToCp437Text(c.utf8, '?'), c.cp437);
    EXPECT_EQ(dos::Cp437TextToUtf8(c.cp437), c.utf8);
  }
  // Without a CP437 form, or not UTF-8 at all: '?'.
  EXPECT_EQ(dos::Utf8ToCp437Text("\xE6\x97\xA5-\xF0\x9F\x98\x80-\xFF-\xC3", '?'), "?-?-?-?");
}

}  // namespace
