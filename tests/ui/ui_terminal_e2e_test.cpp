// The menu and the line editor in a real 80 x 25 terminal (tmux): box
// characters in the default colours, a glow that moves, a field that
// scrolls, and the terminal given back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/tmux_pane.h"

namespace {

// The PC attribute of every column of a row of `capture-pane -e -N`, which
// sends attributes only where they change, also across line ends. Only the
// 16 colours the renderer uses are understood.
std::vector<std::uint8_t> RowAttributes(const std::string& styled, int row) {
  static const int pcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int fg = 7, bg = 0;
  std::istringstream lines(styled);
  std::string line;
  std::vector<std::uint8_t> attrs;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
    attrs.clear();
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find('m', i);
        if (end == std::string::npos) break;
        std::istringstream params(line.substr(i + 2, end - i - 2));
        std::string p;
        while (std::getline(params, p, ';')) {
          const int n = p.empty() ? 0 : std::stoi(p);
          if (n == 0) fg = 7, bg = 0;
          if (n == 39) fg = 7;
          if (n == 49) bg = 0;
          if (n >= 30 && n <= 37) fg = pcOfAnsi[n - 30];
          if (n >= 90 && n <= 97) fg = pcOfAnsi[n - 90] + 8;
          if (n >= 40 && n <= 47) bg = pcOfAnsi[n - 40];
        }
        i = end + 1;
        continue;
      }
      // One character: skip the continuation bytes of its UTF-8 form.
      const auto lead = static_cast<unsigned char>(line[i]);
      i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      attrs.push_back(static_cast<std::uint8_t>(bg << 4 | fg));
    }
  }
  attrs.resize(80, 0x07);
  return attrs;
}

std::string StyledPane(const test::TmuxPane& pane) { return pane.Tmux("capture-pane -e -N -p"); }

std::uint8_t AttrAt(const std::string& styled, int column, int row) {
  return RowAttributes(styled, row)[static_cast<std::size_t>(column - 1)];
}

std::string Line(const std::string& text, int row) {
  std::istringstream lines(text);
  std::string line;
  for (int r = 1; r <= row; ++r) std::getline(lines, line);
  return line;
}

// The columns of a row that glow (white on green, slot 7's default).
std::string LitColumns(const test::TmuxPane& pane, int row) {
  const auto attrs = RowAttributes(StyledPane(pane), row);
  std::string lit;
  for (int c = 31; c < 42; ++c) lit += attrs[static_cast<std::size_t>(c - 1)] == 0x2F ? '#' : '.';
  return lit;
}

class UiTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(UiTerminalTest, MenuThenScrollingEditor) {
  test::TmuxPane pane(UI_DEMO_BINARY);
  ASSERT_TRUE(pane.WaitFor("Single player"));
  // Five items, the longest 14 characters: frame columns 29 to 48, rows 9 to 17.
  const std::string text = pane.Text();
  EXPECT_EQ(Line(text, 2).substr(32, 13), "Quarvel v17.0");
  EXPECT_EQ(Line(text, 9).substr(28), "┌──────────────────┐");
  EXPECT_EQ(Line(text, 11).substr(28), "│  Cooperative     │");
  EXPECT_EQ(Line(text, 17).substr(28), "└──────────────────┘");
  const std::string styled = StyledPane(pane);
  EXPECT_EQ(AttrAt(styled, 1, 1), 0x10);
  EXPECT_EQ(AttrAt(styled, 33, 2), 0x0C);
  EXPECT_EQ(AttrAt(styled, 30, 7), 0x1F);
  EXPECT_EQ(AttrAt(styled, 29, 9), 0x0F);
  EXPECT_EQ(AttrAt(styled, 30, 10), 0x20);
  EXPECT_EQ(AttrAt(styled, 31, 12), 0x20);

  // The glow travels along the selected item while the menu waits.
  std::set<std::string> seen;
  test::TmuxPane::WaitUntil([&] {
    seen.insert(LitColumns(pane, 11));
    return seen.size() >= 4;
  });
  EXPECT_GE(seen.size(), 4u);
  pane.Keys("Down");
  test::TmuxPane::WaitUntil([&] { return LitColumns(pane, 12) != "..........."; });
  EXPECT_NE(LitColumns(pane, 12), "...........");
  EXPECT_EQ(LitColumns(pane, 11), "...........");

  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Path of DOOM.EXE:C:\\DOOM"));
  EXPECT_EQ(AttrAt(StyledPane(pane), 39, 12), 0x70);
  // One burst of 20 keys, more than the BIOS queue holds: none is lost.
  pane.Keys("-l abcdefghijklmnopqrst");
  // 27 characters in a field of 22: it shows characters 6 to 27, the
  // cursor just right of the field.
  ASSERT_TRUE(pane.WaitFor("Path of DOOM.EXE:OMABCDEFGHIJKLMNOPQRST"));
  EXPECT_EQ(pane.Flag("cursor_x"), "60\n");
  EXPECT_EQ(pane.Flag("cursor_y"), "11\n");
  pane.Keys("Home");
  ASSERT_TRUE(pane.WaitFor("Path of DOOM.EXE:C:\\DOOMABCDEFGHIJKLMNO"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Path: C:\\DOOMABCDEFGHIJKLMNOPQRST"));
  EXPECT_NE(pane.Text().find("Chosen: Deathmatch"), std::string::npos);
  pane.ExpectGivenBack();
  EXPECT_NE(pane.Text().find("EXIT=0"), std::string::npos);
}

}  // namespace
