/*
 * Key strokes are queued first, then the editor runs until it has used them up and returned, and
 * the tests read the outcome from the live settings and from the text screen it left behind. Any
 * starting entries therefore have to be stored before the run. The last test carries a typed
 * number further, through the launch choices and the command line into the batch file, to see what
 * is left of its odd characters.
 */
#include "setup/phone_book_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "output/command_line.h"
#include "output/launch_batch.h"
#include "platform/dos/program.h"
#include "support/harness.h"

namespace {

// Returns a reference, so what a test stores through it is what the editor works on. The tests use
// indexes 1 to 9, matching the numbers on screen.
auto& Book() { return Settings.PhoneBook; }

// A field takes 22 columns on screen, two more than the 20 characters an entry keeps. resize would
// also cut a longer text, so pass no more than 22 characters.
std::string Padded(std::string text) {
  text.resize(22, ' ');
  return text;
}

class PhoneBookEditorTest : public testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  // Gives -1 when the editor returns normally; another value would be the exit code of a program
  // that ended inside it.
  static int Edit() { return test::Run(EditPhoneBook); }
};

TEST_F(PhoneBookEditorTest, Screen) {
  Book()[2] = {"ALICE", "5551234"};
  test::Type({test::Esc});
  ASSERT_EQ(Edit(), -1);

  EXPECT_EQ(test::Text(11, 2, 57), "Edit up to 9 choices for dialing out for Doom Modem Play.");
  EXPECT_EQ(test::Text(9, 3, 61), "Press Enter to Edit, Arrow Keys to Change, ESC when Finished.");
  EXPECT_EQ(test::Text(17, 23, 45), "Leave any you do not want to use leave blank.");
  EXPECT_EQ(test::Attr(11, 2), 0x0F);

  // Entries stand on every second row: entry 1 on row 2 * 1 + 3 = 5, entry 9 on row 21.
  for (int entry = 1; entry <= 9; ++entry) {
    const std::string& name = Book()[entry].Name.Str();
    const std::string& number = Book()[entry].Number.Str();
    const std::string mark = entry == 1 ? "\xFE" : " ";
    // The parts add up to the 68 columns read: 16 up to and including "Name:", 22 for the name, 7
    // for "Number:", 22 for the number and one blank. So names start at column 17 and numbers at
    // column 46.
    EXPECT_EQ(test::Text(1, 2 * entry + 3, 68), "  [" + mark + "]   " + std::to_string(entry) +
                                                    ". Name:" + Padded(name) +
                                                    "Number:" + Padded(number) + " ")
        << "entry " << entry;
  }
  // Colours by column, on a black background.
  const std::vector<std::pair<int, std::uint8_t>> colours = {
      {3, 0x0E},  {4, 0x0F},  {5, 0x0E},  {6, 0x0C},  {9, 0x0C},  {10, 0x0F},
      {11, 0x0F}, {12, 0x09}, {15, 0x09}, {16, 0x0F}, {17, 0x0E}, {38, 0x0E},
      {39, 0x09}, {44, 0x09}, {45, 0x0F}, {46, 0x0E}, {67, 0x0E},
  };
  // Row 7 belongs to entry 2, which is filled but not current, so these are the colours of an
  // unselected line.
  for (const auto& [column, attr] : colours) {
    EXPECT_EQ(test::Attr(column, 7), attr) << "column " << column;
  }
}

TEST_F(PhoneBookEditorTest, UpAndDownWrapAround) {
  struct Case {
    std::vector<test::Key> keys;
    int current;
  };
  // The second case reaches 9 first, so its Down proves the wrap from 9 back to 1. The last one
  // shows that Left and Tab leave the mark where it is.
  const std::vector<Case> cases = {
      {{test::Up}, 9},
      {{test::Up, test::Down}, 1},
      {{test::Down, test::Down}, 3},
      {{test::Left, test::Tab}, 1},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so each case has to clear what the one before it left.
    test::ResetAll();
    test::Type(c.keys);
    test::Type({test::Esc});
    ASSERT_EQ(Edit(), -1);
    for (int entry = 1; entry <= 9; ++entry) {
      EXPECT_EQ(test::Text(4, 2 * entry + 3, 1), entry == c.current ? "\xFE" : " ")
          << "entry " << entry << " expected current " << c.current;
    }
  }
}

TEST_F(PhoneBookEditorTest, EditsNameThenNumber) {
  // Enter on the list opens the name, and Enter in the name goes straight on to the number. After
  // the number the editor is back on the list, where Esc leaves it.
  test::Type({test::Down, test::Enter});
  test::TypeText("alice");
  test::Type({test::Enter});
  test::TypeText("555-1234");
  test::Type({test::Enter, test::Esc});
  ASSERT_EQ(Edit(), -1);
  EXPECT_EQ(Book()[2].Name.View(), "ALICE");
  EXPECT_EQ(Book()[2].Number.View(), "555-1234");
  EXPECT_EQ(test::Text(17, 7, 22), Padded("ALICE"));
  EXPECT_EQ(test::Attr(17, 7), 0x0E);
  EXPECT_EQ(test::Text(46, 7, 22), Padded("555-1234"));
  EXPECT_TRUE(Book()[1].Number.Empty());
}

TEST_F(PhoneBookEditorTest, TwentyOneCharactersKeepTwenty) {
  test::Type({test::Enter});
  // The 21st character is dropped in both fields: "u" here, and the final "1" of the digits, which
  // leaves the "0" as the last one.
  test::TypeText("abcdefghijklmnopqrstu");
  test::Type({test::Enter});
  test::TypeText("123456789012345678901");
  test::Type({test::Enter, test::Esc});
  ASSERT_EQ(Edit(), -1);
  EXPECT_EQ(Book()[1].Name.View(), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(Book()[1].Number.View(), "12345678901234567890");
}

TEST_F(PhoneBookEditorTest, EscInTheNameStillEditsTheNumber) {
  test::Type({test::Enter});
  test::TypeText("bob");
  test::Type({test::Esc});
  test::TypeText("123");
  // The first Esc closes the number and keeps the typed text; the second one leaves the list.
  test::Type({test::Esc, test::Esc});
  ASSERT_EQ(Edit(), -1);
  EXPECT_EQ(Book()[1].Name.View(), "BOB");
  EXPECT_EQ(Book()[1].Number.View(), "123");
}

TEST_F(PhoneBookEditorTest, ClearingTheNumberKeepsTheName) {
  Book()[5] = {"CAROL", "555"};
  // Four Downs lead from entry 1 to 5. The second Enter accepts CAROL unchanged, and the three
  // Backspaces then remove 555 from its end.
  test::Type({test::Down, test::Down, test::Down, test::Down, test::Enter, test::Enter});
  test::Type({test::Backspace, test::Backspace, test::Backspace, test::Enter, test::Esc});
  ASSERT_EQ(Edit(), -1);
  EXPECT_EQ(Book()[5].Name.View(), "CAROL");
  EXPECT_TRUE(Book()[5].Number.Empty());
}

TEST_F(PhoneBookEditorTest, EscAtOnceChangesNothing) {
  for (int entry = 1; entry <= 9; ++entry) {
    Book()[entry].Name = "NAME " + std::to_string(entry);
    Book()[entry].Number = std::to_string(entry * 111);
  }
  const auto before = Book();
  test::Type({test::Esc});
  ASSERT_EQ(Edit(), -1);
  for (int entry = 1; entry <= 9; ++entry) {
    EXPECT_EQ(Book()[entry].Name, before[entry].Name);
    EXPECT_EQ(Book()[entry].Number, before[entry].Number);
  }
}

// Ctrl+Enter types a character 10 into a number; dialling it must not give
// DOOMTMP.BAT an extra line.
TEST_F(PhoneBookEditorTest, TypedCtrlEnterDoesNotReachTheBatchFile) {
  test::TempDir dir;
  test::Type({test::Enter, test::Enter});
  test::TypeText("555");
  test::Type({test::CtrlEnter});
  test::TypeText("del *.*|x>y");
  test::Type({test::Enter, test::Esc});
  ASSERT_EQ(Edit(), -1);
  // The text is 15 characters long, below the limit of 20, so nothing was cut and the line feed is
  // really stored.
  ASSERT_EQ(Book()[1].Number.View(), "555\nDEL *.*|X>Y");
  EXPECT_EQ(test::Text(46, 5, 22), Padded("555\nDEL *.*|X>Y"));  // shown as a glyph
  // Entry 1 is on row 5. Had the line feed been obeyed instead of drawn, the rest of the number
  // would have spilled onto this row.
  EXPECT_EQ(test::Row(6), std::string(80, ' '));

  Settings.NetworkType = 1;
  Settings.ComPort = 1;
  Settings.CallWaiting = 1;
  Settings.DoomDir = "C:\\DOOM";
  LaunchChoices.GameType = 1;
  LaunchChoices.Episode = 1;
  LaunchChoices.MapChoice = 1;
  LaunchChoices.Skill = 3;
  LaunchChoices.ModemAction = 1;
  // The number is handed over with its line feed, so the cleaning has to happen while the command
  // line and the batch file are made.
  LaunchChoices.DialNumber = Book()[1].Number;
  dos::SetProgramArguments("C:\\QUARVEL.EXE", {"STARTUP"});
  ASSERT_EQ(test::Run([] {
              BuildCommandLine();
              WriteLaunchBatch();
            }),
            -1);
  // Line feed, space, "|" and ">" are gone, while "*" and "." stay: "555\nDEL *.*|X>Y" becomes
  // 555DEL*.*XY. The whole file is compared, so a single extra line would fail the test.
  EXPECT_EQ(dir.Read("doomtmp.bat"),
            "echo off\r\n"
            "cls\r\n"
            "echo Command Line: \r\n"
            "echo sersetup -com1 -episode 1 -skill 3 -dial 555DEL*.*XY\r\n"
            "echo.\r\n"
            "echo You Choose:\r\n"
            "echo Phone Modem Play on Com Port 1 playing Cooperative\r\n"
            "echo Episode 1, Map 1 on Skill Level 3\r\n"
            "echo Dialing 555DEL*.*XY\r\n"
            "echo.\r\n"
            "echo Happy Dooming!\r\n"
            "C:\r\n"
            "CD C:\\DOOM\r\n"
            "sersetup -com1 -episode 1 -skill 3 -dial 555DEL*.*XY\r\n");
}

}  // namespace
