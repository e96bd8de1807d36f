#include "platform/terminal/terminal_caps.h"

#include <term.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace dos {

namespace {

// The value of an environment variable, empty when unset.
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// terminfo's delays ($<5>) are for real hardware at low speeds: dropped.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// A string capability, empty when the terminal has none.
std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(value);
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

std::string ExpandTwo(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  const char* out = tiparm(format.c_str(), a, b);
  return out != nullptr ? std::string(out) : std::string();
}

ColorDepth DepthOf(int colours, bool direct) {
  if (colours < 8) return ColorDepth::None;
  if (direct || colours >= (1 << 24)) return ColorDepth::Direct;
  if (colours >= 256) return ColorDepth::Palette256;
  if (colours >= 16) return ColorDepth::Sixteen;
  return ColorDepth::Eight;
}

// Plain ECMA-48 SGR sequences, which may be joined into one.
bool SpeaksAnsiSgr(const TerminalCaps& caps, const std::string& setaf, const std::string& setab) {
  const bool attributes = (caps.sgr0.find("\x1b[m") != std::string::npos ||
                           caps.sgr0.find("\x1b[0m") != std::string::npos) &&
                          caps.bold == "\x1b[1m" && caps.blink == "\x1b[5m" &&
                          caps.underline == "\x1b[4m" && caps.reverse == "\x1b[7m";
  if (!attributes) return false;
  if (caps.colors == ColorDepth::None) return true;
  if (TerminalCaps::Expand(setaf, 1) != "\x1b[31m" || TerminalCaps::Expand(setab, 1) != "\x1b[41m")
    return false;
  return caps.colors == ColorDepth::Eight || TerminalCaps::Expand(setaf, 9) == "\x1b[91m";
}

}  // namespace

bool LocaleIsUtf8() {
  std::string_view locale = Env("LC_ALL");
  if (locale.empty()) locale = Env("LC_CTYPE");
  if (locale.empty()) locale = Env("LANG");
  std::string folded;
  for (char c : locale) {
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
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) {
    refusal = "no terminfo entry for TERM=" + std::string(term) + ".";
    return std::nullopt;
  }
  TerminalCaps caps;
  caps.cursorAddress = Capability("cup");
  if (caps.cursorAddress.empty() || Flag("hc")) {
    del_curterm(cur_term);
    refusal = "the terminal (TERM=" + std::string(term) +
              ") can not move its cursor, which a full-screen program needs.";
    return std::nullopt;
  }
  caps.clearToEnd = Capability("ed");
  caps.clear = Capability("clear");
  if (caps.clear.empty()) caps.clear = ExpandTwo(caps.cursorAddress, 0, 0) + caps.clearToEnd;
  caps.cursorForward = Capability("cuf");
  caps.cursorForward1 = Capability("cuf1");
  caps.sgr0 = Capability("sgr0");
  caps.bold = Capability("bold");
  caps.underline = Capability("smul");
  caps.reverse = Capability("rev");
  caps.blink = Capability("blink");
  caps.hideCursor = Capability("civis");
  caps.showCursor = Capability("cnorm");
  caps.cursorStyle = Capability("Ss");
  // The standard style sequence has a "terminal's default" of its own.
  caps.resetCursorStyle = caps.cursorStyle == "\x1b[%p1%d q" ? "\x1b[0 q" : Capability("Se");
  const std::string setaf = Capability("setaf");
  const std::string setab = Capability("setab");
  const std::string_view colorterm = Env("COLORTERM");
  const bool direct = colorterm == "truecolor" || colorterm == "24bit" || Flag("RGB") || Flag("Tc");
  caps.colors =
      setaf.empty() || setab.empty() ? ColorDepth::None : DepthOf(tigetnum("colors"), direct);
  caps.monochrome = caps.colors == ColorDepth::None || !Env("NO_COLOR").empty();
  caps.utf8 = LocaleIsUtf8();
  caps.ansiSgr = SpeaksAnsiSgr(caps, setaf, setab);
  if (!caps.ansiSgr) {
    caps.setForeground = setaf;
    caps.setBackground = setab;
  }
  caps.enableAcs = Capability("enacs");
  caps.enterAcs = Capability("smacs");
  caps.exitAcs = Capability("rmacs");
  const std::string pairs = caps.enterAcs.empty() ? std::string() : Capability("acsc");
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto key = static_cast<unsigned char>(pairs[i]);
    if (key < caps.acs.size()) caps.acs[key] = pairs[i + 1];
  }
  del_curterm(cur_term);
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
  return ExpandTwo(cursorAddress, row - 1, column - 1);
}

std::string TerminalCaps::Forward(int count) const {
  if (count == 1 && !cursorForward1.empty()) return cursorForward1;
  return TerminalCaps::Expand(cursorForward, count);
}

}  // namespace dos
