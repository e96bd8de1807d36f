/*
 * Edits one line of text in a fixed-width field that scrolls sideways when the text is longer.
 * EditLine draws the prompt, copies the initial text into the result, then redraws the field and
 * handles one key per pass. Insert, Erase and EndPosition work with positions that count from 1,
 * where length + 1 is the place behind the text. The outcome is left in LineEditor.EditExitCode,
 * while the text itself is changed in the caller's string as keys arrive.
 */
#include "ui/line_editor.h"

#include <algorithm>
#include <string>

#include "common/setting_codes.h"
#include "platform/bios/screen.h"
#include "ui/screen_layer.h"
#include "ui/upper_case.h"

LineEditorRecord LineEditor;

namespace {

constexpr std::uint8_t PromptAttr = 0x09;  // light blue on black
constexpr std::uint8_t ColonAttr = 0x0A;   // light green on black
constexpr std::uint8_t FieldAttr = 0x70;   // black on light grey
constexpr std::uint8_t ShowOnly = 4;

void Insert(String255& text, std::size_t pos, char c) {
  std::string s(text.View());
  // pos must lie in 1..length + 1, as std::string throws beyond that; length + 1 appends.
  s.insert(pos - 1, 1, c);
  text = s;
}

void Erase(String255& text, std::size_t pos) {
  std::string s(text.View());
  s.erase(pos - 1, 1);
  text = s;
}

// Just after the last non-blank among the first maxLength characters.
std::size_t EndPosition(const String255& text, std::size_t maxLength) {
  // Trailing blanks do not count: "AB  " gives 3, and a text of blanks gives 1.
  std::size_t last = 0;
  const std::size_t n = std::min(text.Length(), maxLength);
  for (std::size_t i = 1; i <= n; ++i) {
    if (text.At(i) != ' ') last = i;
  }
  return last + 1;
}

}  // namespace

void EditLine(std::string_view prompt, String255& result, std::uint8_t width,
              std::uint8_t maxLength, std::string_view initial, std::uint8_t layout,
              std::uint8_t mode, std::uint8_t overwrite) {
  if (layout == 0) {
    dos::SetTextAttr(PromptAttr);
    dos::Write(prompt);
    if (!prompt.empty()) {
      dos::SetTextAttr(ColonAttr);
      dos::Write(':');
    }
  } else {
    // Here the field stands first, from column 3, with the colon right behind it and the prompt
    // after that. A width of 20 fills columns 3 to 22 and puts the colon on 23.
    dos::GotoXY(width + 3, dos::WhereY());
    dos::SetTextAttr(ColonAttr);
    dos::Write(':');
    dos::SetTextAttr(PromptAttr);
    dos::Write(prompt);
    dos::GotoXY(3, dos::WhereY());
  }
  const int x = dos::WhereX();
  const int y = dos::WhereY();
  const int w = width;
  dos::SetTextAttr(FieldAttr);
  // A field that does not fit ends the call before the result or the exit code is touched. From
  // column 3 the widest field is 75.
  if (x + w > 78 || x < 2) return;

  // Taken before the result is touched: callers may pass the same variable.
  const String255 original = initial;
  result.Clear();
  std::size_t pos = 1;
  LineEditor.EditExitCode = EditAccepted;
  if (!original.Empty()) {
    result = original;
    // Inserting goes on behind the old text; overwriting starts on its first character.
    if (overwrite == 0) pos = result.Length() + 1;
  }

  for (;;) {
    dos::GotoXY(x, y);
    dos::Write(std::string(static_cast<std::size_t>(w), ' '));
    std::string_view visible = result.View();
    int cursorColumn;
    if (pos <= static_cast<std::size_t>(w)) {
      visible = visible.substr(0, static_cast<std::size_t>(w));
      cursorColumn = x + static_cast<int>(pos) - 1;
    } else {
      // Past the field's width the text slides left so that the character before the cursor stays
      // in view. With w = 10 and pos = 13 the field shows characters 3 to 12, and the cursor
      // stands one column behind it.
      visible = visible.substr(pos - 1 - static_cast<std::size_t>(w), static_cast<std::size_t>(w));
      cursorColumn = x + w;
    }
    dos::GotoXY(x, y);
    // Typed control characters are part of the text: Ctrl+Enter, code 266, types character 10,
    // which a plain write would act on as a line feed.
    WriteGlyphs(visible);
    dos::GotoXY(cursorColumn, y);
    // Show-only mode draws the field once and returns without reading a key.
    if (mode == ShowOnly) return;

    const KeyCode key = ReadKeyCode();
    switch (key) {
      case KeyLeft:
        if (pos > 1) --pos;
        break;
      case KeyRight:
        if (pos <= result.Length()) ++pos;
        break;
      case KeyHome:
        pos = 1;
        break;
      case KeyEnd:
        pos = EndPosition(result, maxLength);
        break;
      case KeyDel:
        if (pos <= result.Length()) Erase(result, pos);
        break;
      case KeyBackspace:
        if (pos > 1) {
          --pos;
          Erase(result, pos);
        }
        break;
      case KeyEsc:
      case KeyAltX:
        // The result keeps the edits made so far, so a caller must look at the exit code before
        // using it.
        LineEditor.EditExitCode = EditCancelled;
        return;
      case KeyEnter:
        return;
      default: {
        // Every other key types the character of its low byte: Up types H.
        const char c = UpperCaseChar(static_cast<char>(key & 0xFF));
        if (overwrite == 0) {
          if (result.Length() < maxLength && pos <= maxLength) {
            Insert(result, pos, c);
            ++pos;
          }
        } else {
          // Removing the old character first makes the insert a replacement: X typed at position 2
          // of "ABC" gives "AXC". Behind the end nothing is removed and the text grows.
          if (pos <= result.Length()) Erase(result, pos);
          if (result.Length() < String255::Capacity) {
            Insert(result, pos, c);
            ++pos;
          }
        }
        break;
      }
    }
  }
}

std::string PadText(std::uint8_t width, std::string_view text, std::uint8_t alignment) {
  std::string padded(text);
  // A text that fills the width comes back uncut; this also keeps the unsigned subtraction below
  // from wrapping.
  if (text.size() >= width) return padded;
  const std::size_t n = width - text.size();
  // Alignment 1 puts the blanks in front, so the text ends at the right edge; other values put
  // them behind.
  if (alignment == 1) {
    padded.insert(0, n, ' ');
  } else {
    padded.append(n, ' ');
  }
  return padded;
}
