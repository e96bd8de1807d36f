#include "ui/upper_case.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/names/dos_names.h"

namespace {

TEST(UpperCaseTest, LettersWithACapitalInTheCodePage) {
  const std::string small = "abcxyz\x84\x81\x94\x86\x91\x82\xA4\x87";
  const std::string capital = "ABCXYZ\x8E\x9A\x99\x8F\x92\x90\xA5\x80";
  EXPECT_EQ(UpperCase(small), capital);
  EXPECT_EQ(UpperCase(capital), capital);
}

TEST(UpperCaseTest, EverythingElseUnchanged) {
  std::string others;
  for (int c = 0; c < 256; ++c) {
    const bool changes = (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x81 || c == 0x94 ||
                         c == 0x86 || c == 0x91 || c == 0x82 || c == 0xA4 || c == 0x87;
    if (!changes) others += static_cast<char>(c);
  }
  EXPECT_EQ(others.size(), 256u - 26u - 8u);
  EXPECT_EQ(UpperCase(others), others);
  EXPECT_EQ(UpperCase(""), "");
}

// DOS names are compared in the case typed text is upper-cased to, so a name
// typed into the line editor finds its file.
TEST(UpperCaseTest, DosNamesFoldByTheSameTable) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(dos::names::FoldChar(static_cast<char>(c)), UpperCaseChar(static_cast<char>(c)));
  }
}

}  // namespace
