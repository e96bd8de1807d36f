/*
 * Runs the menu over scripted keys and checks its layout, its selection and the glow that moves
 * along the selected item. MenuRequest carries the items, heading and foot lines in and the choice
 * out, while GlowState outlives a single menu run. Each test fills these after the reset and
 * queues its keys before RunMenu, which polls until a key ends it. The later tests call the
 * glowing writers directly, without a menu around them.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/screen.h"
#include "platform/terminal/headless_backend.h"
#include "support/harness.h"
#include "ui/color_scheme.h"

namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    // With a different colour in each slot, an attribute on the screen tells which slot it was
    // drawn from.
    test::UseDistinctColorSlots();
  }

  // Items are numbered from 1. Item 1 is replaced by a run of L that sets the box width, provided
  // no other item is longer: "Item 10" already has 7 characters, so a test with that many items
  // that checks the width must pass a larger value.
  static void SetItems(int count, int longest = 6) {
    MenuRequest.MenuItemCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= count; ++i) {
      MenuRequest.MenuItems[i] = "Item " + std::to_string(i);
    }
    MenuRequest.MenuItems[1] = std::string(static_cast<std::size_t>(longest), 'L');
  }

  // Runs the menu over the keys; returns the exit code of the run.
  static int RunOver(std::initializer_list<test::Key> keys) {
    test::Type(keys);
    return test::Run(RunMenu);
  }
};

std::uint8_t Ch(int column, int row) { return dos::ScreenCell(column, row).ch; }

TEST_F(MenuTest, Geometry) {
  struct Case {
    int items, longest;
    int top, left;
    int headRow;
    std::vector<int> footRows;
  };
  // The expected numbers follow from the item count and the longest text: top is (26 - items) / 2
  // and left is (79 - (longest + 6)) / 2, both rounded down. For 4 items of up to 20 characters
  // that is 22 / 2 = 11 and 53 / 2 = 26. The foot lines start three rows below the frame; with 12
  // items the frame ends on row 21, so rows 24 and 25 have room for just two.
  const Case cases[] = {
      {4, 20, 11, 26, 8, {20, 21, 22}},
      {12, 20, 7, 26, 4, {24, 25}},
      {1, 5, 12, 34, 9, {18, 19, 20}},
  };
  for (const Case& c : cases) {
    test::ResetAll();
    test::UseDistinctColorSlots();
    SetItems(c.items, c.longest);
    MenuRequest.HeadLine = "Heading";
    PString<80>* feet[] = {&MenuRequest.FootLine1, &MenuRequest.FootLine2, &MenuRequest.FootLine3};
    const char* footTexts[] = {"First note", "Second", "Third note!"};
    for (std::size_t f = 0; f < c.footRows.size(); ++f) {
      *feet[f] = footTexts[f];
    }
    ASSERT_EQ(RunOver({test::Enter}), -1);

    // Two blanks stand on either side of the longest item inside the frame, hence the text at left
    // + 3 and the right edge at left + longest + 5.
    const int right = c.left + c.longest + 5;
    const int frameTop = c.top - 1;
    const int frameBottom = c.top + c.items + 2;
    SCOPED_TRACE(c.items);
    EXPECT_EQ(Ch(c.left, frameTop), 0xDA);
    EXPECT_EQ(Ch(right, frameTop), 0xBF);
    EXPECT_EQ(Ch(right, frameBottom), 0xD9);
    EXPECT_EQ(Ch(c.left, frameBottom), 0xC0);
    EXPECT_EQ(Ch(c.left - 1, frameTop), ' ');
    EXPECT_EQ(Ch(right + 1, frameBottom), ' ');
    EXPECT_EQ(test::Attr(c.left, frameTop), ColorScheme.Slot[4]);
    EXPECT_EQ(test::Attr(c.left + 1, frameTop + 1), ColorScheme.Slot[3]);
    EXPECT_EQ(test::Attr(right - 1, frameBottom - 1), ColorScheme.Slot[3]);
    EXPECT_EQ(test::Attr(right + 1, frameBottom), 0x07);
    for (int i = 1; i <= c.items; ++i) {
      const std::string item = MenuRequest.MenuItems[i].Str();
      EXPECT_EQ(test::Text(c.left + 3, c.top + i, static_cast<int>(item.size())), item) << i;
      // This holds for the selected item too, because the key that ended the menu took the glow
      // off it.
      EXPECT_EQ(test::Attr(c.left + 3, c.top + i), ColorScheme.Slot[6]) << i;
      EXPECT_EQ(Ch(c.left + 2, c.top + i), ' ') << i;
    }
    EXPECT_EQ(test::Text(36, c.headRow, 7), "Heading");
    EXPECT_EQ(test::Attr(36, c.headRow), ColorScheme.Slot[5]);
    for (std::size_t f = 0; f < c.footRows.size(); ++f) {
      const std::string text = footTexts[f];
      const int column = (79 - static_cast<int>(text.size())) / 2;
      EXPECT_EQ(test::Text(column, c.footRows[f], static_cast<int>(text.size())), text) << f;
    }
    // The heading and foot lines serve one run. They are emptied so that the next menu does not
    // show them again.
    EXPECT_TRUE(MenuRequest.HeadLine.Empty());
    EXPECT_TRUE(MenuRequest.FootLine1.Empty());
    EXPECT_TRUE(MenuRequest.FootLine2.Empty());
    EXPECT_TRUE(MenuRequest.FootLine3.Empty());
    EXPECT_EQ(dos::TextAttr(), ColorScheme.Slot[6]);
  }
}

TEST_F(MenuTest, Keys) {
  using namespace test;
  struct Case {
    const char* name;
    int items;
    int keepChoice;  // 0: KeepMenuChoice not set
    std::vector<Key> keys;
    int choice;
  };
  // A kept choice counts only within 1 to the number of items; 7 of 5 and -1 both fall back to
  // item 1. Esc reports 0 whatever was selected, so 0 cannot be mistaken for an item.
  const Case cases[] = {
      {"Enter on the first", 4, 0, {Enter}, 1},
      {"kept choice", 4, 4, {Enter}, 4},
      {"kept choice out of range", 5, 7, {Enter}, 1},
      {"kept choice below 1", 5, -1, {Enter}, 1},
      {"Up wraps to the last", 4, 0, {Up, Enter}, 4},
      {"Down wraps to the first", 4, 4, {Down, Enter}, 1},
      {"Down, Down, Up", 4, 0, {Down, Down, Up, Enter}, 2},
      {"one item, Up", 1, 0, {Up, Enter}, 1},
      {"one item, Down", 1, 0, {Down, Enter}, 1},
      {"Home", 12, 7, {Home, Enter}, 1},
      {"PgUp", 12, 7, {PgUp, Enter}, 1},
      {"End", 12, 3, {End, Enter}, 12},
      {"PgDn", 12, 3, {PgDn, Enter}, 12},
      {"ignored keys", 4, 2, {{'3', 4}, {'i', 23}, Tab, F1, Left, Right, Enter}, 2},
      {"Esc", 4, 3, {Esc}, 0},
  };
  for (const Case& c : cases) {
    test::ResetAll();
    SetItems(c.items);
    if (c.keepChoice != 0) {
      MenuRequest.KeepMenuChoice = true;
      MenuRequest.MenuChoice = static_cast<std::int16_t>(c.keepChoice);
    }
    MenuRequest.MenuEscaped = c.choice != 0;  // must be reset on entry
    test::Type(c.keys);
    ASSERT_EQ(test::Run(RunMenu), -1) << c.name;
    EXPECT_EQ(MenuRequest.MenuChoice, c.choice) << c.name;
    EXPECT_EQ(MenuRequest.MenuEscaped, c.choice == 0) << c.name;
    EXPECT_FALSE(MenuRequest.KeepMenuChoice) << c.name;
    // No key may be left over: the menu has to read on past ignored keys and end on the last one,
    // not before.
    EXPECT_EQ(dos::ScriptKeysLeft(), 0) << c.name;
  }
}

// The first run clears the flag, so the second starts at item 1 although MenuChoice still holds 4.
TEST_F(MenuTest, KeepMenuChoiceIsOneShot) {
  SetItems(5);
  MenuRequest.KeepMenuChoice = true;
  MenuRequest.MenuChoice = 4;
  ASSERT_EQ(RunOver({test::Enter}), -1);
  EXPECT_EQ(MenuRequest.MenuChoice, 4);
  ASSERT_EQ(RunOver({test::Enter}), -1);
  EXPECT_EQ(MenuRequest.MenuChoice, 1);
}

// Which of the item's characters are lit, as a mask of '#' and '.'.
std::string LitMask(int column, int row, int length, std::uint8_t glow) {
  std::string mask;
  for (int i = 0; i < length; ++i) mask += test::Attr(column + i, row) == glow ? '#' : '.';
  return mask;
}

// The glow covers its position and two characters on each side, cut off at the ends of the text:
// position 1 in a text of 5 gives "###..".
std::string MaskFor(int position, int length) {
  std::string mask;
  for (int i = 1; i <= length; ++i) mask += position - 2 <= i && i <= position + 2 ? '#' : '.';
  return mask;
}

// Left waiting, the menu polls until the headless script gives up: the
// selected item glows where the glow stands, the others are plain.
TEST_F(MenuTest, WaitingMenuShowsTheGlowOnTheSelectedItem) {
  MenuRequest.MenuItemCount = 3;
  MenuRequest.MenuItems[1] = "FIRST";
  MenuRequest.MenuItems[2] = "SECOND";
  MenuRequest.MenuItems[3] = "THIRD";
  test::Type({test::Down});
  EXPECT_EQ(test::Run(RunMenu), 999);
  // Items of up to six characters in a three-item menu: column 36, rows 12 to 14.
  EXPECT_EQ(LitMask(36, 12, 5, ColorScheme.Slot[7]), ".....");
  // The number of polls before the script gives up is not fixed here, so the expected mask is
  // built from the position the menu left behind.
  EXPECT_EQ(LitMask(36, 13, 6, ColorScheme.Slot[7]), MaskFor(GlowState.GlowPosition, 6));
  // Guards the comparison above, which would also hold if both masks were entirely dark.
  EXPECT_NE(LitMask(36, 13, 6, ColorScheme.Slot[7]), "......");
  EXPECT_EQ(LitMask(36, 14, 5, ColorScheme.Slot[7]), ".....");
  EXPECT_EQ(test::Text(36, 13, 6), "SECOND");
}

// The headless script keeps a waiting menu polling until it runs out, so
// each run idles for the polls wanted and then leaves with Esc.
TEST_F(MenuTest, GlowBouncesWithARestAtEachEnd) {
  // Entry n is the state after n + 1 steps. At either end one step changes only the direction, so
  // 5 and 1 appear twice in a row.
  const int positions[] = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 1, 2};
  const bool reverse[] = {false, false, false, false, false, true,
                          true,  true,  true,  true,  false, false};
  for (int steps = 0; steps <= 12; ++steps) {
    // A step takes 1501 polls. Another 1500 are one short of the next step and must change
    // nothing.
    for (int extra : {0, 1500}) {
      test::ResetAll();
      MenuRequest.MenuItemCount = 1;
      MenuRequest.MenuItems[1] = "GLOWS";
      test::Idle(1501 * steps + extra);
      test::Type({test::Esc});
      ASSERT_EQ(test::Run(RunMenu), -1);
      const int position = steps == 0 ? 0 : positions[steps - 1];
      EXPECT_EQ(GlowState.GlowPosition, position) << steps << "+" << extra;
      EXPECT_EQ(GlowState.GlowReverse, steps > 0 && reverse[steps - 1]) << steps;
      // The key that ended the wait took the glow off the item.
      EXPECT_EQ(LitMask(37, 13, 5, ColorScheme.Slot[7]), ".....") << steps;
      EXPECT_EQ(test::Text(37, 13, 5), "GLOWS");
    }
  }
}

TEST_F(MenuTest, GlowGoesOnFromThePreviousMenuMovingRight) {
  MenuRequest.MenuItemCount = 1;
  MenuRequest.MenuItems[1] = "GLOWS";
  // RunMenu keeps the position but drops the direction: one step from 3 gives 4, where a kept
  // reverse would give 2.
  GlowState.GlowPosition = 3;
  GlowState.GlowReverse = true;
  test::Idle(1501);
  test::Type({test::Esc});
  ASSERT_EQ(test::Run(RunMenu), -1);
  EXPECT_EQ(GlowState.GlowPosition, 4);
}

TEST_F(MenuTest, NewSelectionKeepsTheGlowPosition) {
  MenuRequest.MenuItemCount = 2;
  MenuRequest.MenuItems[1] = "LLLLLL";
  MenuRequest.MenuItems[2] = "AB";
  GlowState.GlowPosition = 5;
  // On item 2 the next step finds 6 out of range and turns back.
  test::Type({test::Down});
  test::Idle(1501);
  test::Type({test::Esc});
  ASSERT_EQ(test::Run(RunMenu), -1);
  // The turn puts the glow on the last character of the new item, 2 for "AB", and not one step
  // back from 5.
  EXPECT_EQ(GlowState.GlowPosition, 2);
  EXPECT_TRUE(GlowState.GlowReverse);
}

TEST_F(MenuTest, NightmareGlowsLightRedOnBlack) {
  struct Case {
    const char* text;
    std::uint8_t glow;
  };
  ColorScheme.Slot[7] = 0x4E;
  // The special colour needs the exact text; another case or a missing exclamation mark gives slot
  // 7. Position 3 lights characters 1 to 5, so column 6 shows the plain colour.
  const Case cases[] = {{"NIGHTMARE!", 0x0C}, {"Nightmare!", 0x4E}, {"NIGHTMARE", 0x4E}};
  for (const Case& c : cases) {
    dos::GotoXY(1, 1);
    WriteGlowing(c.text, 3);
    EXPECT_EQ(test::Attr(1, 1), c.glow) << c.text;
    EXPECT_EQ(test::Attr(5, 1), c.glow) << c.text;
    EXPECT_EQ(test::Attr(6, 1), ColorScheme.Slot[6]) << c.text;
  }
}

TEST_F(MenuTest, GlowingWriters) {
  struct Case {
    bool compact;
    const char* text;
    int position;
    const char* shown;
    const char* lit;
  };
  // The position may lie outside the text: 12 still lights character 10 of 10, while 13 reaches
  // back only to 11 and lights none. The compact writer drops blanks before it counts: in "ABCDE
  // FGHI" position 5 lights C to G, five letters, which a counted blank would reduce to four.
  const Case cases[] = {
      {false, "ABCDEFGHIJ", 1, "ABCDEFGHIJ", "###......."},
      {false, "ABCDEFGHIJ", 6, "ABCDEFGHIJ", "...#####.."},
      {false, "ABCDEFGHIJ", 12, "ABCDEFGHIJ", ".........#"},
      {false, "ABCDEFGHIJ", 13, "ABCDEFGHIJ", ".........."},
      {false, "ABC", 0, "ABC", "##."},
      {true, "ABCDE FGHI", 5, "ABCDEFGHI", "..#####.."},
      {true, "NIGHTMARE!", 1, "NIGHTMARE!", "###......."},
      {true, " A B ", 1, "AB", "##"},
  };
  for (const Case& c : cases) {
    test::ResetAll();
    dos::GotoXY(5, 3);
    if (c.compact) {
      WriteGlowingCompact(c.text, static_cast<std::uint8_t>(c.position));
    } else {
      WriteGlowing(c.text, static_cast<std::uint8_t>(c.position));
    }
    const int n = static_cast<int>(std::string_view(c.shown).size());
    // The extra column must be blank, which shows that the compact writer leaves nothing behind
    // for the blanks it dropped.
    EXPECT_EQ(test::Text(5, 3, n + 1), std::string(c.shown) + " ") << c.text;
    EXPECT_EQ(LitMask(5, 3, n, ColorScheme.Slot[7]), c.lit) << c.text << " " << c.position;
    EXPECT_EQ(dos::CursorColumn(), 5 + n);
  }
}

}  // namespace
