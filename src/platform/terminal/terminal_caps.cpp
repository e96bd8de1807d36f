/*
 * Builds a TerminalCaps from the terminfo entry that TERM names and from the locale and colour
 * variables, and expands the parameterized strings stored in it. FromTerminfo loads an Abilities,
 * which answers from the entry file or from the library, and copies each answer, so nothing in the
 * result depends on the loaded entry. Colours and attributes have to be filled in before
 * SpeaksAnsiSgr compares them, and its verdict decides whether the colour strings are kept. MoveTo
 * and Forward later work from the stored strings alone.
 */
#include "platform/terminal/terminal_caps.h"

#include <term.h>

#include <cstdlib>
#include <string_view>

#include "platform/terminal/terminfo_entry.h"

namespace dos {

namespace {

// The value of an environment variable, empty when unset.
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// terminfo's delays ($<5>) are for real hardware at low speeds: dropped.
std::string WithoutPadding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      // Without a closing '>' the "$<" is kept as ordinary text. Otherwise i stops on the '>' and
      // the loop steps past it: "\x1b[J$<50>" becomes "\x1b[J".
      if (const auto close = text.find('>', i); close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A capability by its terminfo name and its number among the standard ones.
struct Cap {
  const char* name;
  std::size_t index;
};
// Flags, numbers and strings are counted separately, so an index only has meaning with the
// matching getter: 7 is hc among the flags and ed among the strings. The name serves the library,
// the index the entry file.
constexpr Cap GenericType{"gn", 6};
constexpr Cap HardCopy{"hc", 7};
constexpr Cap MaxColors{"colors", 13};
constexpr Cap ClearScreen{"clear", 5};
constexpr Cap ClearToEnd{"ed", 7};
constexpr Cap CursorAddress{"cup", 10};
constexpr Cap CursorInvisible{"civis", 13};
constexpr Cap CursorNormal{"cnorm", 16};
constexpr Cap CursorRight{"cuf1", 17};
constexpr Cap EnterAcs{"smacs", 25};
constexpr Cap EnterBlink{"blink", 26};
constexpr Cap EnterBold{"bold", 27};
constexpr Cap EnterReverse{"rev", 34};
constexpr Cap EnterUnderline{"smul", 36};
constexpr Cap ExitAcs{"rmacs", 38};
constexpr Cap ExitAttributes{"sgr0", 39};
constexpr Cap ParmRight{"cuf", 112};
constexpr Cap AcsChars{"acsc", 146};
constexpr Cap EnableAcs{"enacs", 155};
constexpr Cap SetForeground{"setaf", 359};
constexpr Cap SetBackground{"setab", 360};

// The terminal's entry as read from its file, or else through the terminfo
// library (a database in a form the file reader does not know).
class Abilities {
 public:
  // False when neither has an entry for the terminal (a generic one, such as
  // "network", is none, as the library has it).
  bool Load(const std::string& term, int fd) {
    entry_ = ReadTerminfoEntry(term);
    // A generic entry in the file is final: the library is not asked for a second opinion.
    if (entry_) return !entry_->Flag(GenericType.index);
    int status = 0;
    // The null name makes setupterm read TERM itself, the same value the caller passes as term.
    // With a status pointer it returns on failure; without one it would print a message and exit
    // the program.
    library_ = setupterm(nullptr, fd, &status) == 0;
    // A refused entry (a generic one) may still be kept.
    if (!library_ && cur_term != nullptr) del_curterm(cur_term);
    return library_;
  }
  Abilities() = default;
  // The destructor frees the library's global cur_term, so a copy would free it twice.
  Abilities(const Abilities&) = delete;
  Abilities& operator=(const Abilities&) = delete;
  ~Abilities() {
    if (library_) del_curterm(cur_term);
  }

  [[nodiscard]] std::string String(const Cap& cap) const {
    if (entry_) return WithoutPadding(entry_->String(cap.index).value_or(""));
    return FromLibrary(cap.name);
  }
  [[nodiscard]] bool Flag(const Cap& cap) const {
    // tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both count as false.
    return entry_ ? entry_->Flag(cap.index) : tigetflag(cap.name) > 0;
  }
  [[nodiscard]] int Number(const Cap& cap) const {
    return entry_ ? entry_->Number(cap.index) : tigetnum(cap.name);
  }
  // The capabilities beyond the standard ones (Ss, RGB, ...).
  [[nodiscard]] std::string Extended(const char* name) const {
    if (entry_) return WithoutPadding(entry_->ExtendedString(name).value_or(""));
    return FromLibrary(name);
  }
  [[nodiscard]] bool ExtendedFlag(const char* name) const {
    return entry_ ? entry_->ExtendedFlag(name) : tigetflag(name) > 0;
  }

 private:
  static std::string FromLibrary(const char* name) {
    char* value = tigetstr(name);
    // tigetstr has two failure values: null for an absent string, -1 for a name that is no string
    // capability.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return WithoutPadding(value);
  }
  std::optional<TerminfoEntry> entry_;
  bool library_ = false;
};

std::string ExpandTwo(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  // The result lies in a buffer tiparm owns and reuses, so it is copied at once.
  const char* out = tiparm(format.c_str(), a, b);
  return out != nullptr ? std::string(out) : std::string();
}

ColorDepth DepthOf(int colours, bool direct) {
  // This also catches the negative number of an absent capability, and it comes before direct: a
  // truecolor hint does not help a terminal with fewer than 8 colours. Counts in between round
  // down, so 88 gives Sixteen.
  if (colours < 8) return ColorDepth::None;
  if (direct || colours >= (1 << 24)) return ColorDepth::Direct;
  if (colours >= 256) return ColorDepth::Palette256;
  if (colours >= 16) return ColorDepth::Sixteen;
  return ColorDepth::Eight;
}

// Plain ECMA-48 SGR sequences, which may be joined into one.
bool SpeaksAnsiSgr(const TerminalCaps& caps, const std::string& setaf, const std::string& setab) {
  // sgr0 is searched, not compared, because it may also reset the character set, as in
  // "\x1b(B\x1b[m". The others must match exactly, since the renderer writes their numbers itself.
  const bool attributes = (caps.sgr0.find("\x1b[m") != std::string::npos ||
                           caps.sgr0.find("\x1b[0m") != std::string::npos) &&
                          caps.bold == "\x1b[1m" && caps.blink == "\x1b[5m" &&
                          caps.underline == "\x1b[4m" && caps.reverse == "\x1b[7m";
  if (!attributes) return false;
  if (caps.colors == ColorDepth::None) return true;
  if (TerminalCaps::Expand(setaf, 1) != "\x1b[31m" || TerminalCaps::Expand(setab, 1) != "\x1b[41m")
    return false;
  // Colour 9 tests the bright range, which the renderer writes as 90 to 97. A format that only
  // puts the number after a 3 gives "\x1b[39m" and fails. With eight colours bright is bold, so
  // there is nothing to test.
  return caps.colors == ColorDepth::Eight || TerminalCaps::Expand(setaf, 9) == "\x1b[91m";
}

}  // namespace

bool LocaleIsUtf8() {
  std::string_view locale = Env("LC_ALL");
  if (locale.empty()) locale = Env("LC_CTYPE");
  if (locale.empty()) locale = Env("LANG");
  std::string folded;
  for (char c : locale) {
    // Lower case without hyphens lets one search match each spelling: "en_US.UTF-8" becomes
    // "en_us.utf8".
    if (c != '-') folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return folded.find(".utf8") != std::string::npos;
}

const TerminalCaps& TerminalCaps::Xterm() {
  static const TerminalCaps xterm;
  return xterm;
}

std::optional<TerminalCaps> TerminalCaps::FromTerminfo(int fd, std::string& refusal) {
  const std::string_view term = Env("TERM");
  if (term.empty()) {
    refusal = "TERM is not set, so the terminal's abilities are unknown.";
    return std::nullopt;
  }
  Abilities terminfo;
  if (!terminfo.Load(std::string(term), fd)) {
    refusal = "no terminfo entry for TERM=" + std::string(term) + ".";
    return std::nullopt;
  }
  TerminalCaps caps;
  caps.cursorAddress = terminfo.String(CursorAddress);
  if (caps.cursorAddress.empty() || terminfo.Flag(HardCopy)) {
    refusal = "the terminal (TERM=" + std::string(term) +
              ") can not move its cursor, which a full-screen program needs.";
    return std::nullopt;
  }
  caps.clearToEnd = terminfo.String(ClearToEnd);
  caps.clear = terminfo.String(ClearScreen);
  // Without a clear string, moving to the top left corner (0, 0 in terminfo's counting) and
  // erasing to the end does the same.
  if (caps.clear.empty()) caps.clear = ExpandTwo(caps.cursorAddress, 0, 0) + caps.clearToEnd;
  caps.cursorForward = terminfo.String(ParmRight);
  caps.cursorForward1 = terminfo.String(CursorRight);
  caps.sgr0 = terminfo.String(ExitAttributes);
  caps.bold = terminfo.String(EnterBold);
  caps.underline = terminfo.String(EnterUnderline);
  caps.reverse = terminfo.String(EnterReverse);
  caps.blink = terminfo.String(EnterBlink);
  caps.hideCursor = terminfo.String(CursorInvisible);
  caps.showCursor = terminfo.String(CursorNormal);
  caps.cursorStyle = terminfo.Extended("Ss");
  // The standard style sequence has a "terminal's default" of its own.
  caps.resetCursorStyle = caps.cursorStyle == "\x1b[%p1%d q" ? "\x1b[0 q" : terminfo.Extended("Se");
  const std::string setaf = terminfo.String(SetForeground);
  const std::string setab = terminfo.String(SetBackground);
  const std::string_view colorterm = Env("COLORTERM");
  const bool direct = colorterm == "truecolor" || colorterm == "24bit" ||
                      terminfo.ExtendedFlag("RGB") || terminfo.ExtendedFlag("Tc");
  caps.colors = setaf.empty() || setab.empty() ? ColorDepth::None
                                               : DepthOf(terminfo.Number(MaxColors), direct);
  // NO_COLOR leaves colors as found: the picture encoder still gets the depth, together with its
  // grey setting.
  caps.monochrome = caps.colors == ColorDepth::None || !Env("NO_COLOR").empty();
  caps.utf8 = LocaleIsUtf8();
  caps.ansiSgr = SpeaksAnsiSgr(caps, setaf, setab);
  // Empty colour strings tell that joined parameters are used; SgrOfAttribute expands these two
  // only when ansiSgr is false.
  if (!caps.ansiSgr) {
    caps.setForeground = setaf;
    caps.setBackground = setab;
  }
  caps.enableAcs = terminfo.String(EnableAcs);
  caps.enterAcs = terminfo.String(EnterAcs);
  caps.exitAcs = terminfo.String(ExitAcs);
  // With no way to enter the alternate set, acs stays all zero and the renderer falls back to
  // ASCII.
  const std::string pairs = caps.enterAcs.empty() ? std::string() : terminfo.String(AcsChars);
  // The string holds pairs, the VT100 key and then the terminal's own character; an odd last byte
  // is ignored. Keys from 128 up would fall outside acs.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto key = static_cast<unsigned char>(pairs[i]);
    if (key < caps.acs.size()) caps.acs[key] = pairs[i + 1];
  }
  return caps;
}

std::string TerminalCaps::Expand(const std::string& format, int value) {
  if (format.empty()) return {};
  const char* out = tiparm(format.c_str(), value);
  return out != nullptr ? std::string(out) : std::string();
}

std::string TerminalCaps::MoveTo(int column, int row) const {
  // The usual form is written at once: terminfo's expansion of it is slow.
  if (cursorAddress == "\x1b[%i%p1%d;%p2%dH") {
    return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
  }
  // terminfo counts from 0 and takes the row first; a %i in the format adds the 1 back. Column 5,
  // row 3 is passed as 2, 4 and comes out as "\x1b[3;5H" in the usual form.
  return ExpandTwo(cursorAddress, row - 1, column - 1);
}

std::string TerminalCaps::Forward(int count) const {
  if (count == 1 && !cursorForward1.empty()) return cursorForward1;
  // An empty result makes the renderer use an absolute move instead.
  return TerminalCaps::Expand(cursorForward, count);
}

}  // namespace dos
