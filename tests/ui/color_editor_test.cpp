/*
 * Tests the colour sample, the editor and the preset chooser by scripting keys, running the screen
 * and then checking ColorScheme, the screen cells or the colour file. Attributes read as two hex
 * digits, background then foreground: 0x1F is white on blue. A key script has to end with a key
 * that leaves the screen, otherwise Run reports the exhausted script instead of -1. Resetting
 * between scenarios restores the scheme but leaves the files in the temporary directory.
 */
#include "ui/color_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/terminal/headless_backend.h"
#include "support/harness.h"
#include "ui/color_presets.h"
#include "ui/color_sample.h"
#include "ui/color_scheme.h"

namespace {

class ColorScreens : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  // Hides the harness function of the same name. HomeDir is set after the reset so that the reset
  // cannot undo it, and a saved colour file then lands in dir_.
  void ResetAll() {
    test::ResetAll();
    Settings.HomeDir = dir_.Dos();
  }
  // Runs the editor on these characters (then Q).
  void Edit(const std::string& keys) {
    test::TypeText(keys + "q");
    // -1 means that the editor returned normally: neither a program exit nor a script that ran out
    // of keys.
    EXPECT_EQ(test::Run(RunColorEditor), -1);
  }
  test::TempDir dir_;
};

TEST_F(ColorScreens, SampleScreenGeometry) {
  // Slots count from 1, so 0 flashes none of them.
  DrawColorSample("help", 0);
  EXPECT_EQ(test::Attr(1, 1), 0x10);
  EXPECT_EQ(test::Text(26, 2, 27), "Please Read The Bottom Line");
  EXPECT_EQ(test::Text(37, 4, 4), "help");
  // CP437 box corners, top left and bottom right. The cast is needed because a signed char would
  // hold 0xDA as a negative number.
  EXPECT_EQ(static_cast<unsigned char>(test::Text(22, 8, 1)[0]), 0xDA);
  EXPECT_EQ(static_cast<unsigned char>(test::Text(56, 18, 1)[0]), 0xD9);
  EXPECT_EQ(test::Attr(22, 8), 0x0F);
  EXPECT_EQ(test::Text(25, 16, 29), "Play by yourself with Respawn");
  EXPECT_EQ(test::Attr(25, 16), 0x20);
  EXPECT_EQ(test::Attr(23, 9), 0x20);  // panel
  EXPECT_NE(test::Row(21).find("  Which type of game do you want to play?"), std::string::npos);
  EXPECT_EQ(test::Attr(20, 21), 0x1F);
  // Item 1 glows on its characters 2 to 6.
  EXPECT_EQ(test::Attr(25, 10), 0x20);
  for (int column = 26; column <= 30; ++column) EXPECT_EQ(test::Attr(column, 10), 0x2F);
  EXPECT_EQ(test::Attr(31, 10), 0x20);
}

TEST_F(ColorScreens, FlashedSlotIsDrawnOnCyan) {
  DrawColorSample("help", 6);
  EXPECT_EQ(test::Attr(25, 12), 0x30);  // items: slot 6, black on green -> black on cyan
  EXPECT_EQ(test::Attr(25, 10), 0x30);  // unlit characters of item 1
  EXPECT_EQ(test::Attr(27, 10), 0x2F);  // the glow is slot 7
}

TEST_F(ColorScreens, EditorKeysChangeTheSelectedSlot) {
  // Lower case steps a colour down, upper case up. The foreground digit wraps between 0 and F. The
  // background wraps between 0 and 7, but one already at 8 or more counts on upwards to F and then
  // returns to 0.
  const struct {
    std::uint8_t before;
    const char* keys;
    std::uint8_t after;
  } cases[] = {{0x10, "f", 0x1F}, {0x1F, "F", 0x10}, {0x1F, "b", 0x0F}, {0x0F, "b", 0x7F},
               {0x7F, "B", 0x0F}, {0x2F, "B", 0x3F}, {0x8F, "B", 0x9F}, {0xFF, "B", 0x0F}};
  for (const auto& c : cases) {
    // No reset is needed between cases: each run of the editor opens on slot 1.
    ColorScheme.Slot[1] = c.before;
    Edit(c.keys);
    EXPECT_EQ(ColorScheme.Slot[1], c.after) << c.keys << " on " << int{c.before};
  }
}

TEST_F(ColorScreens, NextAndPreviousWrapOverSlotCount) {
  ColorScheme.Slot[9] = 0x00;
  Edit("nnnnnnnnnf");  // nine times N: back on slot 1
  EXPECT_EQ(ColorScheme.Slot[1], 0x1F);
  ResetAll();
  Edit("pF");  // P from slot 1: slot 9
  EXPECT_EQ(ColorScheme.Slot[9], 0x01);
  EXPECT_EQ(ColorScheme.Slot[1], 0x10);
}

TEST_F(ColorScreens, ResetKeepsSlotNine) {
  ColorScheme.SlotCount = 5;
  // 0x44 is in none of the default slots, so a slot that the reset left alone can be told from one
  // it restored.
  for (auto& slot : ColorScheme.Slot) slot = 0x44;
  Edit("r");
  EXPECT_EQ(ColorScheme.SlotCount, 9);
  for (std::size_t k = 1; k <= 8; ++k) EXPECT_EQ(ColorScheme.Slot[k], DefaultColorSlots[k - 1]);
  EXPECT_EQ(ColorScheme.Slot[9], 0x44);
}

TEST_F(ColorScreens, SaveWritesSlotCountBytes) {
  ColorScheme.SlotCount = 5;
  // F raises slot 1 from 0x10 to 0x11, which shows in the first byte saved. The space changes
  // nothing.
  Edit("nnnnnF s");  // five slots: N five times is back on slot 1
  EXPECT_EQ(dir_.Read("quarvel.clr"), std::string("\x11\x17\x20\x0F\x1F", 5));
  ResetAll();
  Edit("S");
  // The explicit length keeps the final zero byte, which would otherwise end the string after
  // eight.
  EXPECT_EQ(dir_.Read("quarvel.clr"), std::string("\x10\x17\x20\x0F\x1F\x20\x2F\x0C\x00", 9));
}

TEST_F(ColorScreens, EmptyColourFileEditsAllNineSlots) {
  ColorScheme.SlotCount = 0;
  // P goes from slot 1 back to slot 9, which shows that a count of 0 is taken as nine before the
  // first move.
  Edit("pFs");
  EXPECT_EQ(ColorScheme.SlotCount, 9);
  EXPECT_EQ(dir_.Read("quarvel.clr").size(), 9U);
  EXPECT_EQ(ColorScheme.Slot[9], 0x01);
}

TEST_F(ColorScreens, QuitAndPgDnLeaveAClearedWhiteOnBlackScreen) {
  // PgDn has scan code 81, which is also ASCII 'Q', so read as 0 and then 'Q' it quits like the
  // letter.
  for (const test::Key quit : {test::Key{'Q', 16}, test::PgDn}) {
    ResetAll();
    test::Type({quit});
    EXPECT_EQ(test::Run(RunColorEditor), -1);
    EXPECT_EQ(test::Row(25), std::string(80, ' '));
    EXPECT_EQ(test::Attr(1, 1), 0x0F);
    EXPECT_EQ(test::Attr(80, 25), 0x0F);
  }
  // Down arrives as 0 then 'P': the previous slot.
  ResetAll();
  // Down has scan code 80, ASCII 'P', so the F that follows raises slot 9 from 0x00 to 0x01.
  test::Type({test::Down});
  test::TypeText("Fq");
  test::Run(RunColorEditor);
  EXPECT_EQ(ColorScheme.Slot[9], 0x01);
}

TEST_F(ColorScreens, BottomLineLettersAreYellow) {
  struct Case {
    void (*screen)();
    std::string text;
    std::vector<int> letters;
  };
  // The numbers are screen columns from 1: "Reset colors " fills 1 to 13, so the F of "Foreground"
  // is in column 14.
  const Case cases[] = {
      {RunColorEditor,
       "Reset colors Foreground color Background color Next Previous Save Quit ",
       {1, 14, 31, 48, 53, 62, 67}},
      {ChooseColorPreset,
       "    Quarvel Color Menu - Select one: (N)ext (P)revious (C)ustomize (D)one ",
       {39, 46, 57, 69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetAll();
    // With no key scripted the screen stops at its first key wait.
    EXPECT_EQ(test::Run(c.screen), dos::HeadlessScriptEnded);
    EXPECT_EQ(test::Row(25), c.text + std::string(80 - c.text.size(), ' '));
    // Checks the whole row, padding included, so a highlight that spills past its letter fails
    // too.
    for (int column = 1; column <= 80; ++column) {
      const bool letter = std::find(c.letters.begin(), c.letters.end(), column) != c.letters.end();
      EXPECT_EQ(test::Attr(column, 25), letter ? 0x0E : 0x07) << "column " << column;
    }
  }
}

TEST_F(ColorScreens, PresetChooser) {
  // Does not reset anything, so each scenario below calls ResetAll itself to start from the
  // default scheme.
  auto choose = [](const std::string& keys) {
    test::TypeText(keys);
    return test::Run(ChooseColorPreset);
  };
  for (auto& slot : ColorScheme.Slot) slot = 0x44;
  EXPECT_EQ(choose("d"), -1);  // opens on preset 1, whatever the scheme was
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(ColorScheme.Slot[k], ColorPresets[0][k - 1]);
  ResetAll();
  EXPECT_EQ(choose("nnnnnnd"), -1);  // six times N: preset 1 again
  EXPECT_EQ(ColorScheme.Slot[1], 0x10);
  ResetAll();
  EXPECT_EQ(choose("pd"), -1);  // P on preset 1: preset 6
  EXPECT_EQ(ColorScheme.Slot[8], 0x40);
  EXPECT_EQ(ColorScheme.Slot[9], 0x30);
  ResetAll();
  // C opens the editor, F turns 0x10 into 0x11, Q returns to the chooser, X is ignored and D
  // leaves.
  EXPECT_EQ(choose("cFqxd"), -1);  // a change in the editor survives other keys
  EXPECT_EQ(ColorScheme.Slot[1], 0x11);
  ResetAll();
  EXPECT_EQ(choose("cFqnd"), -1);  // N applies preset 2 and drops the change
  EXPECT_EQ(ColorScheme.Slot[1], 0x37);
}

TEST_F(ColorScreens, LeavingThePresetChooserRemovesTheColourFile) {
  for (const test::Key leave : {test::Key{'d', 32}, test::Esc}) {
    // Written anew on each pass, since the pass before removed it; without the file the check for
    // its absence would prove nothing.
    dir_.Write("QUARVEL.CLR", "\x10");
    ResetAll();
    test::Type({leave});
    EXPECT_EQ(test::Run(ChooseColorPreset), -1);
    EXPECT_FALSE(dir_.Exists("QUARVEL.CLR"));
  }
}

}  // namespace
