/*
 * Lets the player pick one of nine phone book entries and edit its name and number directly in
 * Settings.PhoneBook. EditPhoneBook redraws all entries before each key, so a moved mark or a
 * changed field shows on the next pass. Nothing is written to disk here; the install wizard calls
 * this before WriteConfigFile, which is why the changes must be in Settings by then.
 */
#include "setup/phone_book_editor.h"

#include <cstdint>
#include <string>

#include "common/settings.h"
#include "platform/bios/screen.h"
#include "platform/text/pstring.h"
#include "ui/line_editor.h"
#include "ui/screen_layer.h"

namespace {

constexpr int EntryCount = 9;
// DrawEntry writes its labels without positioning them, so these columns must match the text: the
// mark, number and "Name:" fill columns 3 to 16, and "Number:" fills 39 to 45 after a 22-wide
// name.
constexpr int NameColumn = 17;
constexpr int NumberColumn = 46;
constexpr std::uint8_t ColumnWidth = 22;

// Fixed colours on black: this screen does not follow the colour scheme.
constexpr std::uint8_t White = 0x0F;
constexpr std::uint8_t Yellow = 0x0E;
constexpr std::uint8_t LightRed = 0x0C;
constexpr std::uint8_t LightBlue = 0x09;
// A small filled square in the PC character set.
constexpr char CurrentMark = static_cast<char>(254);

// Entries are numbered from 1 and take every second row: entry 1 is on row 5 and entry 9 on row
// 21, above the note on row 23.
int EntryRow(int entry) { return 2 * entry + 3; }

void Put(std::uint8_t attr, std::string_view text) {
  dos::SetTextAttr(attr);
  dos::Write(text);
}

// A typed control character is shown as its glyph, as the line editor shows
// it, rather than acted on, so an entry never leaves its row.
void WriteField(int column, int row, const PString<20>& text) {
  dos::GotoXY(column, row);
  dos::SetTextAttr(Yellow);
  WriteGlyphs(PadText(ColumnWidth, text, 2));
}

void DrawEntry(int entry, bool current) {
  const PhoneBookEntry& e = Settings.PhoneBook[static_cast<std::size_t>(entry)];
  const int row = EntryRow(entry);
  dos::GotoXY(3, row);
  Put(Yellow, "[");
  Put(White, std::string(1, current ? CurrentMark : ' '));
  Put(Yellow, "]");
  Put(LightRed, "   " + std::to_string(entry));
  Put(White, ". ");
  Put(LightBlue, "Name");
  Put(White, ":");
  WriteField(NameColumn, row, e.Name);
  Put(LightBlue, "Number");
  Put(White, ":");
  WriteField(NumberColumn, row, e.Number);
}

// Whatever the editor holds when it is left becomes the field, Esc or not.
void EditField(PString<20>& field, int column, int row) {
  dos::GotoXY(column, row);
  String255 text;
  EditLine("", text, 18, 21, field.View(), 0, 0, 0);
  field = text;
  WriteField(column, row, field);
}

void EditEntry(int entry) {
  // The entry number is the array index as it stands, with no 1 taken off.
  PhoneBookEntry& e = Settings.PhoneBook[static_cast<std::size_t>(entry)];
  const int row = EntryRow(entry);
  // The cursor is visible just while the two fields are edited.
  SetCursor(CursorRestore);
  EditField(e.Name, NameColumn, row);
  EditField(e.Number, NumberColumn, row);
  SetCursor(CursorHidden);
}

}  // namespace

void EditPhoneBook() {
  dos::TextBackground(0);
  dos::TextColor(15);
  dos::ClrScr();
  WriteCentredOnRow(2, "Edit up to 9 choices for dialing out for Doom Modem Play.");
  WriteCentredOnRow(3, "Press Enter to Edit, Arrow Keys to Change, ESC when Finished.");
  WriteCentredOnRow(23, "Leave any you do not want to use leave blank.");

  int current = 1;
  for (;;) {
    for (int entry = 1; entry <= EntryCount; ++entry) DrawEntry(entry, entry == current);
    switch (ReadKeyCode()) {
      case KeyDown:
        // Wraps round: 4 becomes 5, and 9 becomes 9 % 9 + 1 = 1.
        current = current % EntryCount + 1;
        break;
      case KeyUp:
        current = current == 1 ? EntryCount : current - 1;
        break;
      case KeyEnter:
        EditEntry(current);
        break;
      case KeyEsc:
        return;
      default:
        break;
    }
  }
}
