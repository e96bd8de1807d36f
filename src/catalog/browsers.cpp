/*
 * Shows the scanned file list in a scrolling window and turns keys into a chosen path, a new
 * directory or an edit of a WAD's flags. Run alternates between drawing the rows and waiting for a
 * key, while Layout measures the list again after each change of directory. The list, the
 * directory and the choice live in the globals FileListState and MenuRequest, which the scans and
 * the rating menu use as well. So the item count must be set before Layout, and the choice and
 * count put back after a menu.
 */
#include "catalog/browsers.h"

#include <algorithm>
#include <string>

#include "catalog/directory_scan.h"
#include "catalog/file_list.h"
#include "catalog/wad_info.h"
#include "catalog/wad_labels.h"
#include "common/setting_codes.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/screen.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "ui/color_scheme.h"
#include "ui/menu.h"
#include "ui/menu_items.h"
#include "ui/menu_request.h"
#include "ui/screen_layer.h"

namespace {

// Wad rows also show load count, type and rating, and their list can hold drives; Deh rows show
// the name and a directory marker.
enum class BrowserKind { Wad, Deh };

constexpr int VisibleRows = 11;
constexpr int PollsPerGlowStep = 2000;
constexpr int LabelColumn = 41;
constexpr std::uint8_t SingleFrame = 15;

void UseSlot(ColorSlot slot) { dos::SetTextAttr(ColorScheme.Slot[slot]); }

// Entries count from 1 and carry their padding blanks, so code that needs the bare name strips
// them first.
const PString<FileNameWidth>& Entry(int i) {
  return FileListState.FileList[static_cast<std::size_t>(i)];
}

// A name in the directory shown; with no name, the directory ending in "\".
std::string InBrowseDir(std::string_view name = {}) {
  std::string path = FileListState.BrowseDir + "\\";
  path += name;
  return path;
}

class Browser {
 public:
  explicit Browser(BrowserKind kind) : kind_(kind) {}

  String255 Run() {
    Layout();
    for (;;) {
      // Redrawing all visible rows in the plain item colour also takes the glow off the entry just
      // left.
      DrawRows();
      const KeyCode key = WaitForKey();
      // Layout sets the choice to 1 even for an empty list, so every key but Esc is ignored here;
      // otherwise Enter would act on an entry that does not exist.
      if (listLength_ == 0) {
        if (key == KeyEsc) return Escape();
        continue;
      }
      switch (key) {
        case KeyDown:
          Down();
          break;
        case KeyUp:
          Up();
          break;
        case KeyPgDn:
          PageDown();
          break;
        case KeyPgUp:
          PageUp();
          break;
        case KeyHome:
          Choice() = 1, top_ = 0;
          break;
        case KeyEnd:
          Choice() = static_cast<std::int16_t>(listLength_),
          top_ = listLength_ > VisibleRows ? listLength_ - VisibleRows : 0;
          break;
        case KeyEsc:
          return Escape();
        case KeyEnter: {
          const int i = Choice();
          if (IsDirectoryEntry(i)) {
            Descend(i);
          } else {
            // MenuChoice keeps the entry's index for the caller, and the flag is cleared so that
            // an earlier Esc is not taken for this result.
            MenuRequest.MenuEscaped = false;
            return String255(InBrowseDir(Entry(i)));
          }
          break;
        }
        case KeyF1:
        case KeyF2:
          // DirMark covers drives too, so only real files reach the flag menus.
          if (kind_ == BrowserKind::Wad && !FileListState.DirMark[Index(Choice())]) {
            EditFlags(Choice(), key == KeyF1);
          }
          break;
        default:
          break;
      }
    }
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  // This is the same variable the rating menu answers in, not a copy, which is why EditFlags has
  // to restore it.
  static std::int16_t& Choice() { return MenuRequest.MenuChoice; }

  String255 Escape() {
    MenuRequest.MenuEscaped = true;
    Choice() = 0;
    return String255(InBrowseDir());
  }

  // Reads MenuItemCount as the length of the whole list, then overwrites it with the rows shown:
  // 30 entries give listLength_ 30 and MenuItemCount 11. A second call without setting the count
  // again would lose the entries past the window.
  void Layout() {
    DrawBanner();
    listLength_ = std::clamp<int>(MenuRequest.MenuItemCount, 0, FileListCapacity);
    visibleRows_ = std::min(listLength_, VisibleRows);
    MenuRequest.MenuItemCount = static_cast<std::int16_t>(visibleRows_);
    topRow_ = MenuTopRow(visibleRows_);
    std::size_t longest = 0;
    for (int i = 1; i <= listLength_; ++i) longest = std::max(longest, Entry(i).Length());
    // Names padded to 12 give a width of 33 for WADs and 17 for DEHs; the extra columns hold what
    // follows the name.
    boxWidth_ = static_cast<int>(longest) + (kind_ == BrowserKind::Wad ? 21 : 5);
    leftColumn_ = MenuLeftColumn(boxWidth_);
    DrawBox();
    MarkDirectories(kind_ == BrowserKind::Wad);
    Choice() = 1;
    top_ = 0;
    GlowState.GlowReverse = false;
  }

  // Box background, heading, help line and frame.
  void DrawBox() {
    UseSlot(SlotPanel);
    ClearBox(leftColumn_, topRow_ - 1, leftColumn_ + boxWidth_ + 5, topRow_ + visibleRows_ + 2);
    UseSlot(SlotHeading);
    const std::string looking =
        kind_ == BrowserKind::Wad ? "Looking for *.WAD in " : "Looking for *.DEH in ";
    WriteCentredOnRow(topRow_ + visibleRows_ + 4, looking + InBrowseDir());
    if (kind_ == BrowserKind::Wad) {
      WriteCentredOnRow(topRow_ + visibleRows_ + 5,
                        "Press F1 to Edit WAD Rating, F2 to Edit WAD Type");
    }
    UseSlot(SlotFrame);
    DrawFrame(static_cast<std::uint8_t>(leftColumn_), static_cast<std::uint8_t>(topRow_ - 1),
              static_cast<std::uint8_t>(boxWidth_ + 5), static_cast<std::uint8_t>(visibleRows_ + 3),
              SingleFrame);
  }

  void DrawRows() {
    UseSlot(SlotItem);
    for (int i = top_ + 1; i <= std::min(top_ + visibleRows_, listLength_); ++i) {
      // Entry top_ + 1 lands on topRow_ + 1: with top_ at 4, entry 5 is the first row.
      dos::GotoXY(leftColumn_ + 3, topRow_ + i - top_);
      dos::Write(Entry(i).View());
      if (FileListState.DirMark[Index(i)]) {
        dos::Write(kind_ == BrowserKind::Wad ? "<DIR>                 " : " <DIR>");
      } else if (kind_ == BrowserKind::Deh) {
        // Blanks wipe a directory marker that another entry left on this row before the list
        // scrolled.
        dos::Write("      ");
      } else {
        const std::uint8_t flags = WadInfoTable.WadFlags[Index(i)];
        dos::Write("  " + std::to_string(WadInfoTable.WadLoadCount[Index(i)]) + "x");
        while (dos::WhereX() < LabelColumn) dos::Write(' ');
        dos::Write(PlayTypeLabel(flags));
        dos::Write(RatingLabel(flags));
      }
    }
  }

  // Draws the glowing name of the current entry and moves its glow until a
  // key is waiting; then reads the key.
  KeyCode WaitForKey() {
    if (listLength_ > 0) {
      const std::string name = WithoutBlanks(Entry(Choice()).View().substr(0, 20));
      const int row = topRow_ + Choice() - top_;
      dos::GotoXY(leftColumn_ + 3, row);
      WriteGlowingCompact(name, 3);
      int polls = 0;
      while (!dos::KeyPressed()) {
        // The glow moves on the 2001st poll without a key, so its pace follows the speed of
        // polling, not a clock.
        if (++polls <= PollsPerGlowStep) continue;
        polls = 0;
        StepGlow(static_cast<int>(name.size()));
        dos::GotoXY(leftColumn_ + 3, row);
        WriteGlowingCompact(name, static_cast<std::uint8_t>(GlowState.GlowPosition));
      }
    }
    return ReadKeyCode();
  }

  // A list that fits the window wraps from its last entry to the first. A longer one scrolls and
  // stops: with 30 entries, choice 30 and top_ 19, the step gives 31 and 20, and the second test
  // brings back 30 and 19.
  void Down() {
    int choice = Choice() + 1;
    if (choice > top_ + visibleRows_) {
      if (listLength_ == visibleRows_) {
        choice = 1;
        top_ = 0;
      } else {
        ++top_;
      }
    }
    if (choice > listLength_) {
      choice = listLength_;
      top_ = listLength_ - visibleRows_;
    }
    Choice() = static_cast<std::int16_t>(choice);
  }

  // Mirrors Down: a short list wraps to its last entry, while a long one at entry 1 gets 0 and
  // top_ -1, which the two clamps return to 1 and 0.
  void Up() {
    int choice = Choice() - 1;
    if (choice < top_ + 1) {
      if (listLength_ == visibleRows_) {
        choice = visibleRows_;
        top_ = 0;
      } else {
        --top_;
      }
    }
    Choice() = static_cast<std::int16_t>(std::max(choice, 1));
    top_ = std::max(top_, 0);
  }

  // With 30 entries, choice 20 and top_ 10 become 30 and 19. In a list shorter than the window the
  // test below never holds, so top_ cannot go negative.
  void PageDown() {
    const int choice = std::min(Choice() + VisibleRows, listLength_);
    if (choice > top_ + visibleRows_)
      top_ = std::min(top_ + VisibleRows, listLength_ - VisibleRows);
    Choice() = static_cast<std::int16_t>(choice);
  }

  // Selects the first row of the new window, not the row held before: top_ 15 gives top_ 4 and
  // choice 5.
  void PageUp() {
    top_ = std::max(top_ - VisibleRows, 0);
    Choice() = static_cast<std::int16_t>(top_ + 1);
  }

  // WADs use the marks Layout made; for DEHs the attributes are looked up again when Enter is
  // pressed.
  bool IsDirectoryEntry(int i) const {
    if (kind_ == BrowserKind::Wad) return FileListState.DirMark[Index(i)];
    return IsPlainDirectory(EntryAttributes(InBrowseDir(), Entry(i)));
  }

  void Descend(int i) {
    const auto& entry = Entry(i);
    auto& dir = FileListState.BrowseDir;
    if (kind_ == BrowserKind::Wad && IsDriveEntry(entry)) {
      dir = WithoutBlanks(entry.View());
    } else {
      // Expanding resolves "..", so C:\GAMES with ".." gives C:\, which is cut to C: because
      // BrowseDir holds no trailing backslash.
      dir = dos::FExpand(WithoutBlanks(InBrowseDir(entry)));
      if (dir.Length() == 3) dir.Truncate(2);
    }
    if (kind_ == BrowserKind::Wad) {
      ScanWadDirectory(dir.View());
    } else {
      ScanDehDirectory(dir.View());
    }
    MenuRequest.MenuItemCount = FileListState.FileCount;
    Layout();
  }

  // The rating (F1) or play-type (F2) menu for file entry i.
  void EditFlags(int i, bool rating) {
    const PString<FileNameWidth> name = Entry(i);
    DrawBanner();
    auto& request = MenuRequest;
    if (rating) {
      request.FootLine1 = "What rating do you want to give to " + name;
      SetMenuItems({"Bad", "Poor", "Average", "Good", "Awesome"});
    } else {
      request.FootLine1 = "What type do you want to give to " + name;
      SetMenuItems({"Cooperative", "DeathMatch", "Both"});
    }
    RunMenu();
    DrawBanner();

    std::uint8_t& flags = WadInfoTable.WadFlags[Index(i)];
    const int answer = request.MenuChoice;
    if (rating && answer >= 1 && answer <= 5) {
      // Answers 1 to 5 set bits 2 to 6, so "Average" sets 8. The old rating bits are cleared
      // first, leaving one rating at a time.
      flags = static_cast<std::uint8_t>((flags & ~WadFlagRatingBits) | (1u << (answer + 1)));
    } else if (!rating && answer >= 1 && answer <= 3) {
      // "Both" is stored as neither type bit set.
      static constexpr std::uint8_t types[] = {WadFlagCooperative, WadFlagDeathmatch, 0};
      flags = static_cast<std::uint8_t>((flags & ~WadFlagTypeBits) | types[answer - 1]);
    }
    flags &= 0x7F;  // the unused bit is always written as 0
    // The zero leaves the load count alone. The name keeps its padding, because records are
    // matched on the padded path.
    StoreWadInfo(InBrowseDir(name), static_cast<std::int16_t>(i), 0, flags);
    request.MenuEscaped = false;

    // The scroll position is in members and survives the menu; only the shared row count and
    // choice need restoring.
    request.MenuItemCount = static_cast<std::int16_t>(visibleRows_);
    DrawBox();
    Choice() = static_cast<std::int16_t>(i);
  }

  BrowserKind kind_;
  int listLength_ = 0;
  // Equal to listLength_ exactly when the whole list fits, which is the test for wrapping.
  int visibleRows_ = 0;
  int topRow_ = 0;      // the first list row is topRow_ + 1
  int boxWidth_ = 0;    // less five
  int leftColumn_ = 0;  // of the box
  int top_ = 0;         // entries scrolled off above the window
};

}  // namespace

String255 BrowseWads() { return Browser(BrowserKind::Wad).Run(); }
String255 BrowseDehs() { return Browser(BrowserKind::Deh).Run(); }
