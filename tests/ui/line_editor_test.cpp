/*
 * Drives the line editor with scripted keys and checks both what appears on the screen and what
 * the caller gets back. A test places the cursor, queues its keys and then calls EditLine; the
 * keys come first because the editor reads them before it returns. Tests that pass 4 as the
 * seventh argument queue no keys: the field is drawn and the call returns at once. The outcome is
 * read from screen cells, the cursor, the result string and the shared LineEditor.EditExitCode.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/screen.h"
#include "support/harness.h"

namespace {

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
};

// The 16 prompt characters take columns 22 to 37, the colon 38 and the 22-wide field 39 to 60, so
// column 61 must not have the field's attribute. The cursor ends after the 7 initial characters,
// at 39 + 7 = 46.
TEST_F(LineEditorTest, PromptColonAndFieldPlacement) {
  String255 result;
  dos::GotoXY(22, 12);
  EditLine("Path of DOOM.EXE", result, 22, 45, "C:\\DOOM", 0, 4, 0);
  EXPECT_EQ(test::Text(22, 12, 16), "Path of DOOM.EXE");
  EXPECT_EQ(test::Attr(22, 12), 0x09);
  EXPECT_EQ(test::Attr(37, 12), 0x09);
  EXPECT_EQ(test::Text(38, 12, 1), ":");
  EXPECT_EQ(test::Attr(38, 12), 0x0A);
  EXPECT_EQ(test::Text(39, 12, 22), "C:\\DOOM" + std::string(15, ' '));
  EXPECT_EQ(test::Attr(39, 12), 0x70);
  EXPECT_EQ(test::Attr(60, 12), 0x70);
  EXPECT_NE(test::Attr(61, 12), 0x70);
  EXPECT_EQ(dos::CursorColumn(), 46);
  EXPECT_EQ(dos::CursorRow(), 12);
  EXPECT_EQ(dos::TextAttr(), 0x70);
  EXPECT_EQ(result.Str(), "C:\\DOOM");
}

// With 1 as the sixth argument the field comes first and starts at column 3, whatever column the
// cursor had (40 here). Width 10 fills columns 3 to 12, the colon is at 13 and the prompt starts
// at 14.
TEST_F(LineEditorTest, FieldFirstLayout) {
  String255 result;
  dos::GotoXY(40, 3);
  EditLine("Name", result, 10, 10, "AB", 1, 4, 0);
  EXPECT_EQ(test::Text(3, 3, 15), "AB        :Name");
  EXPECT_EQ(test::Attr(3, 3), 0x70);
  EXPECT_EQ(test::Attr(13, 3), 0x0A);
  EXPECT_EQ(test::Attr(14, 3), 0x09);
  EXPECT_EQ(dos::CursorColumn(), 5);
}

// Without a prompt the field starts at the cursor column itself: width 18 from column 5 covers 5
// to 22, and column 4 keeps the screen's 0x07.
TEST_F(LineEditorTest, EmptyPromptHasNoColon) {
  String255 result;
  dos::GotoXY(5, 4);
  EditLine("", result, 18, 21, "", 0, 4, 0);
  EXPECT_EQ(test::Attr(4, 4), 0x07);
  EXPECT_EQ(test::Attr(5, 4), 0x70);
  EXPECT_EQ(test::Attr(22, 4), 0x70);
  EXPECT_EQ(dos::CursorColumn(), 5);
}

// Both openings are refused: 57 + 22 = 79 is over the limit of 78, and column 1 is refused
// although 1 + 10 is far below it. No key is queued, so the call has to return without reading
// one.
TEST_F(LineEditorTest, FieldThatDoesNotFitIsNotOpened) {
  const struct {
    int column;
    int width;
  } cases[] = {{57, 22}, {1, 10}};
  for (const auto& c : cases) {
    test::ResetAll();
    // "kept" and 200 are markers: a refused field must leave the result and the exit code as they
    // were.
    String255 result = "kept";
    LineEditor.EditExitCode = 200;
    dos::GotoXY(c.column, 2);
    EXPECT_EQ(test::Run([&] {
                EditLine("", result, static_cast<std::uint8_t>(c.width), 21, "new", 0, 0, 0);
              }),
              -1);
    EXPECT_EQ(result.Str(), "kept");
    EXPECT_EQ(LineEditor.EditExitCode, 200);
  }
  // X + W = 78 still fits.
  String255 result;
  dos::GotoXY(56, 2);
  EditLine("", result, 22, 21, "new", 0, 4, 0);
  EXPECT_EQ(test::Text(56, 2, 3), "new");
}

// The field as shown after the keys, with the cursor column relative to the
// field's first column.
struct Shown {
  std::string field;
  int cursor;
};

Shown EditOver(std::uint8_t width, std::string_view initial, std::vector<test::Key> keys) {
  test::ResetAll();
  String255 result;
  keys.push_back(test::Enter);
  test::Type(keys);
  dos::GotoXY(3, 5);
  test::Run([&] { EditLine("", result, width, 30, initial, 0, 0, 0); });
  // One column more than the field is read, so that text spilling over its right edge shows up.
  return {test::Text(3, 5, width + 1), dos::CursorColumn() - 3};
}

// The cursor may stand one column right of the field, at offset W. The first character shown is
// therefore position - W, but at least 1: after 21 characters the position is 22 and 22 - 18 = 4,
// so D leads. Two Lefts give position 20 and start at 2, with the cursor still at offset 18.
TEST_F(LineEditorTest, ScrollingField) {
  using namespace test;
  const std::string text21 = "ABCDEFGHIJKLMNOPQRSTU";
  const std::string text18 = text21.substr(0, 18);
  struct Case {
    const char* name;
    std::string initial;
    std::vector<Key> keys;
    std::string field;  // W characters and the column after the field
    int cursor;
  };
  const Case cases[] = {
      {"cursor after 21 characters", text21, {}, text21.substr(3) + " ", 18},
      {"cursor on the last column", text18, {Left}, text18 + " ", 17},
      {"Right to just right of the field", text18, {Left, Right}, text18 + " ", 18},
      {"Right stops at the end", "ABC", {Right, Right}, "ABC" + std::string(16, ' '), 3},
      {"Home shows the start", text21, {Home}, text18 + " ", 0},
      {"Left from the end scrolls back", text21, {Left, Left}, text21.substr(1, 18) + " ", 18},
      {"Left stops at 1", "AB", {Left, Left, Left}, "AB" + std::string(17, ' '), 0},
  };
  for (const Case& c : cases) {
    const Shown shown = EditOver(18, c.initial, c.keys);
    EXPECT_EQ(shown.field, c.field) << c.name;
    EXPECT_EQ(shown.cursor, c.cursor) << c.name;
  }
}

TEST_F(LineEditorTest, Editing) {
  using namespace test;
  struct Case {
    const char* name;
    std::string initial;
    int maxLength;
    int overwrite;
    std::vector<Key> keys;
    std::string result;
  };
  const Key a{'a', 30}, b{'b', 48}, c{'c', 46}, x{'x', 45};
  // Backspace edits while Ctrl+H types character 8, since the two have different key codes. Keys
  // without an editing role type the low byte of their code: Up has scan code 72, which is H. M
  // stops insertion but never shortens a text: ABCDE with M = 3 becomes ABC after two Backspaces,
  // still refuses x, and takes it after a third.
  const Case cases[] = {
      {"lower case becomes upper", "", 21, 0, {a, b}, "AB"},
      {"accented letter", "", 21, 0, {{0x84, 0}}, "\x8E"},
      {"other keys type their low byte", "", 21, 0, {Up, Down, PgUp, PgDn, F1}, "HPIQ;"},
      {"Tab, Ctrl+Enter, Ctrl+H", "", 21, 0, {Tab, CtrlEnter, {8, 35}}, "\x09\x0A\x08"},
      {"insert in the middle", "AC", 21, 0, {Left, b}, "ABC"},
      {"length limit", "", 3, 0, {a, b, c, x}, "ABC"},
      {"limit: Backspace still works", "ABC", 3, 0, {Backspace, x}, "ABX"},
      {"limit: Del still works", "ABC", 3, 0, {Home, Del, x}, "XBC"},
      {"Backspace at position 1", "AB", 21, 0, {Home, Backspace}, "AB"},
      {"Del after the last character", "AB", 21, 0, {Del}, "AB"},
      {"Del under the cursor", "ABC", 21, 0, {Left, Left, Del}, "AC"},
      {"End skips trailing blanks", "AB  ", 21, 0, {Home, End, x}, "ABX  "},
      {"End on blanks only", "   ", 21, 0, {End, x}, "X   "},
      {"End on an empty text", "", 21, 0, {End, x}, "X"},
      {"End looks at the first M only", "AB   CD", 4, 1, {End, x}, "ABX  CD"},
      {"longer than M stays whole", "ABCDE", 3, 0, {x}, "ABCDE"},
      {"shortened below M takes a key",
       "ABCDE",
       3,
       0,
       {Backspace, Backspace, x, Backspace, x},
       "ABX"},
      {"overwrite starts at 1", "ABC", 21, 1, {x}, "XBC"},
      {"overwrite past the end appends", "AB", 21, 1, {Right, Right, x, x}, "ABXX"},
      {"overwrite ignores M", "AB", 2, 1, {End, x}, "ABX"},
  };
  for (const Case& k : cases) {
    test::ResetAll();
    std::vector<Key> keys = k.keys;
    keys.push_back(Enter);
    test::Type(keys);
    // The old content must not survive; the edit starts from the initial text, not from the result
    // variable.
    String255 result = "garbage";
    dos::GotoXY(10, 20);
    test::Run([&] {
      EditLine("Text", result, 22, static_cast<std::uint8_t>(k.maxLength), k.initial, 0, 0,
               static_cast<std::uint8_t>(k.overwrite));
    });
    EXPECT_EQ(result.Str(), k.result) << k.name;
    EXPECT_EQ(LineEditor.EditExitCode, 0) << k.name;
  }
}

// Characters 8 and 13 must land in cells as glyphs. Written as control codes they would move the
// cursor back or to the line start; instead three characters take it from column 3 to 6 on the
// same row.
TEST_F(LineEditorTest, ControlCharactersStayInTheField) {
  String255 result;
  test::Type({{8, 35}, {13, 50}, {'z', 44}, test::Enter});
  dos::GotoXY(3, 7);
  test::Run([&] { EditLine("", result, 10, 10, "", 0, 0, 0); });
  EXPECT_EQ(test::Text(3, 7, 4), "\x08\x0DZ ");
  EXPECT_EQ(dos::CursorRow(), 7);
  EXPECT_EQ(dos::CursorColumn(), 6);
}

TEST_F(LineEditorTest, ExitCodes) {
  using namespace test;
  const struct {
    Key key;
    int code;
  } cases[] = {{Esc, 200}, {AltX, 200}, {Enter, 0}};
  for (const auto& c : cases) {
    test::ResetAll();
    // 55 is none of the expected codes, so the editor must have set the code itself. Esc and Alt+X
    // report 200 but still hand back the typed text, and -1 from test::Run shows that they do not
    // end the program.
    LineEditor.EditExitCode = 55;
    String255 result;
    test::Type({{'1', 2}, {'2', 3}, c.key});
    dos::GotoXY(5, 5);
    EXPECT_EQ(test::Run([&] { EditLine("IPX Port Number", result, 22, 21, "", 0, 0, 0); }), -1);
    EXPECT_EQ(LineEditor.EditExitCode, c.code);
    EXPECT_EQ(result.Str(), "12");
  }
}

// The result may be the same variable as the initial text, so the editor must not clear one before
// it has taken over the other. Insertion starts after 555, which gives 5551.
TEST_F(LineEditorTest, SameVariableAsInitialAndResult) {
  String255 entry = "555";
  test::Type({{'1', 2}, test::Enter});
  dos::GotoXY(3, 3);
  test::Run([&] { EditLine("", entry, 18, 21, entry, 0, 0, 0); });
  EXPECT_EQ(entry.Str(), "5551");
}

// Alignment 1 puts the blanks in front, 0 and 2 put them behind; ABCDE in width 22 gets 17. A text
// longer than the width comes back whole, as ABC does for width 2.
TEST(PadTextTest, Alignment) {
  const struct {
    int width;
    const char* text;
    int alignment;
    std::string padded;
  } cases[] = {
      {22, "ABCDE", 2, "ABCDE" + std::string(17, ' ')},
      {22, "ABCDE", 1, std::string(17, ' ') + "ABCDE"},
      {22, "ABCDE", 0, "ABCDE" + std::string(17, ' ')},
      {3, "ABC", 1, "ABC"},
      {2, "ABC", 1, "ABC"},
      {4, "", 2, "    "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        PadText(static_cast<std::uint8_t>(c.width), c.text, static_cast<std::uint8_t>(c.alignment)),
        c.padded);
  }
}

}  // namespace
