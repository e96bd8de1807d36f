/*
 * Runs the pick-list menu: it draws the block found in MenuRequest, animates a glow along the
 * selected item and leaves the answer in the same block. RunMenu settles the starting choice,
 * DrawMenuScreen paints the box, and a loop then alternates between idle glow steps and key
 * handling. GlowState is shared with the file browsers, so the glow's position carries over from
 * one list to the next. A caller fills the items, count and lines before the call and reads
 * MenuChoice and MenuEscaped after it.
 */
#include "ui/menu.h"

#include <algorithm>
#include <string>

#include "common/setting_codes.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "ui/color_scheme.h"
#include "ui/screen_layer.h"

MenuRequestRecord MenuRequest;
GlowStateRecord GlowState;

namespace {

// The item array has 13 elements with index 0 unused, so 12 is the last valid number.
constexpr int MaxMenuItems = 12;
// The widest item whose box still fits into 80 columns.
constexpr std::size_t MaxItemWidth = 71;
// Counted in keyboard polls, not in time: the glow moves on the 1501st idle poll.
constexpr int PollsPerGlowStep = 1500;
constexpr std::uint8_t NightmareGlow = 0x0C;

// Item i as it is shown, or an empty text for numbers the block does not
// hold, so that an odd MenuItemCount can never reach outside the item array.
// A longer item is cut: the frame stays whole.
std::string_view Item(const MenuRequestRecord& r, int i) {
  if (i < 1 || i > MaxMenuItems) return {};
  return r.MenuItems[static_cast<std::size_t>(i)].View().substr(0, MaxItemWidth);
}

// Caps the count from above; a negative count passes through, and the loops over items then do not
// run.
int ItemCount(const MenuRequestRecord& r) { return std::min<int>(r.MenuItemCount, MaxMenuItems); }

// Heading and foot lines are optional: an empty one leaves its row alone.
void WriteLineOnRow(int row, const PString<80>& line) {
  if (!line.Empty()) WriteCentredOnRow(row, line);
}

void WriteItems(const MenuRequestRecord& r, const MenuLayout& layout, std::uint8_t attr) {
  dos::SetTextAttr(attr);
  for (int i = 1; i <= ItemCount(r); ++i) {
    dos::GotoXY(layout.left + 3, layout.top + i);
    dos::Write(Item(r, i));
  }
}

}  // namespace

void StepGlow(int length) {
  GlowState.GlowPosition =
      static_cast<std::int16_t>(GlowState.GlowPosition + (GlowState.GlowReverse ? -1 : 1));
  // With length 5, a step right from 5 reaches 6, so the glow turns and stays on 5; the next step
  // gives 4. The same test catches a position left over from a longer item: 20 moving right
  // becomes 5 as well.
  if (GlowState.GlowPosition > length || GlowState.GlowPosition < 1) {
    GlowState.GlowReverse = !GlowState.GlowReverse;
    GlowState.GlowPosition = static_cast<std::int16_t>(GlowState.GlowReverse ? length : 1);
  }
}

std::uint8_t GlowAttributeFor(std::string_view text, std::uint8_t glow) {
  return text == "NIGHTMARE!" ? NightmareGlow : glow;
}

void WriteGlowingIn(std::string_view text, int position, std::uint8_t glow, std::uint8_t plain) {
  const int length = static_cast<int>(text.size());
  for (int i = 1; i <= length; ++i) {
    // Five characters are lit, fewer at the ends: position 1 lights characters 1 to 3.
    const bool lit = position - 2 <= i && i <= position + 2;
    dos::SetTextAttr(lit ? glow : plain);
    dos::Write(text[static_cast<std::size_t>(i - 1)]);
  }
}

void WriteGlowing(std::string_view text, std::uint8_t position) {
  WriteGlowingIn(text, position, GlowAttributeFor(text, ColorScheme.Slot[SlotGlow]),
                 ColorScheme.Slot[SlotItem]);
}

void WriteGlowingCompact(std::string_view text, std::uint8_t position) {
  std::string compact(text);
  // `position` therefore counts within the text without its blanks, and a caller stepping the glow
  // needs that shorter length.
  std::erase(compact, ' ');
  WriteGlowingIn(compact, position, ColorScheme.Slot[SlotGlow], ColorScheme.Slot[SlotItem]);
}

// Seven rows give (25 - 10) / 2 + 2 = 9: the frame starts on row 8 and the first item stands on
// row 10.
int MenuTopRow(int rows) { return (25 - (rows + 3)) / 2 + 2; }

// The 7 covers the frame and the blanks beside the items. A width of 33 gives column 20, with text
// from column 23.
int MenuLeftColumn(int width) { return (80 - (width + 7)) / 2; }

MenuLayout DrawMenuScreen(const MenuRequestRecord& r, const MenuColors& colors) {
  const int n = ItemCount(r);
  const int top = MenuTopRow(n);
  int longest = 0;
  for (int i = 1; i <= n; ++i) longest = std::max(longest, static_cast<int>(Item(r, i).size()));
  const int left = MenuLeftColumn(longest);

  dos::SetTextAttr(colors.panel);
  // The panel must come before the frame, because it fills the frame's own cells too.
  ClearBox(left, top - 1, left + longest + 5, top + n + 2);

  dos::SetTextAttr(colors.frame);
  DrawFrame(static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top - 1),
            static_cast<std::uint8_t>(longest + 5), static_cast<std::uint8_t>(n + 3), 15);

  dos::SetTextAttr(colors.lines);
  WriteLineOnRow(top - 3, r.HeadLine);
  WriteLineOnRow(top + n + 5, r.FootLine1);
  WriteLineOnRow(top + n + 6, r.FootLine2);
  WriteLineOnRow(top + n + 7, r.FootLine3);

  const MenuLayout layout{top, left};
  WriteItems(r, layout, colors.items);
  return layout;
}

void RunMenu() {
  MenuRequestRecord& r = MenuRequest;
  const int n = ItemCount(r);
  r.MenuEscaped = false;
  // KeepMenuChoice holds for one run: it is used up here, and the next menu starts on item 1
  // unless it is set again.
  if (!r.KeepMenuChoice) {
    r.MenuChoice = 1;
  } else {
    r.KeepMenuChoice = false;
  }
  // A kept choice may come from a longer menu; a number outside this one falls back to 1.
  if (r.MenuChoice > n || r.MenuChoice < 1) r.MenuChoice = 1;

  const MenuLayout layout =
      DrawMenuScreen(r, MenuColors{ColorScheme.Slot[SlotPanel], ColorScheme.Slot[SlotFrame],
                                   ColorScheme.Slot[SlotHeading], ColorScheme.Slot[SlotItem]});

  // The lines serve one menu. Clearing them after the drawing keeps them from showing up under the
  // next menu, which may set none.
  r.HeadLine.Clear();
  r.FootLine1.Clear();
  r.FootLine2.Clear();
  r.FootLine3.Clear();
  // The glow starts out moving right, but from the shared position, which is not reset.
  GlowState.GlowReverse = false;

  // Reads MenuChoice at each call, so it follows the selection as keys move it.
  auto writeSelected = [&] {
    dos::GotoXY(layout.left + 3, layout.top + r.MenuChoice);
    WriteGlowing(Item(r, r.MenuChoice), static_cast<std::uint8_t>(GlowState.GlowPosition));
  };

  for (;;) {
    int polls = 0;
    writeSelected();
    while (!dos::KeyPressed()) {
      if (++polls > PollsPerGlowStep) {
        polls = 0;
        StepGlow(static_cast<int>(Item(r, r.MenuChoice).size()));
        writeSelected();
      }
    }
    // Must come before the choice changes or the function returns: it repaints the items plain, or
    // the old row would keep its glow.
    WriteItems(r, layout, ColorScheme.Slot[SlotItem]);

    switch (ReadKeyCode()) {
      case KeyUp:
        r.MenuChoice = static_cast<std::int16_t>(r.MenuChoice > 1 ? r.MenuChoice - 1 : n);
        break;
      case KeyDown:
        r.MenuChoice = static_cast<std::int16_t>(r.MenuChoice < n ? r.MenuChoice + 1 : 1);
        break;
      case KeyHome:
      case KeyPgUp:
        r.MenuChoice = 1;
        break;
      case KeyEnd:
      case KeyPgDn:
        r.MenuChoice = static_cast<std::int16_t>(n);
        break;
      case KeyEnter:
        return;
      case KeyEsc:
        r.MenuEscaped = true;
        // Esc answers with 0, which is no item's number, so a caller can test either field.
        r.MenuChoice = 0;
        return;
      default:
        break;
    }
  }
}
