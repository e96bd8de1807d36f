#include "platform/terminal/key_decoder.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/bios/us_scan_codes.h"
#include "platform/text/cp437.h"

namespace dos {

namespace {

constexpr std::size_t MaxParameterBytes = 32;

// Terminal modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
struct Modifiers {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
};

Modifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0, (bits & 1) != 0};
}

// The parameter with Alt added, for a sequence that came after an extra Esc.
int WithAlt(int parameter) { return ((parameter - 1) | 2) + 1; }

// The editing and cursor keys with their plain, Ctrl and Alt BIOS scan codes.
enum class Named { Up, Down, Right, Left, Center, Home, End, PgUp, PgDn, Ins, Del, Count };

struct NamedScans {
  std::uint8_t plain, ctrl, alt;
};

constexpr std::array<NamedScans, static_cast<std::size_t>(Named::Count)> NamedKeyScans{{
    {72, 141, 152},  // Up
    {80, 145, 160},  // Down
    {77, 116, 157},  // Right
    {75, 115, 155},  // Left
    {76, 143, 0},    // keypad centre
    {71, 119, 151},  // Home
    {79, 117, 159},  // End
    {73, 132, 153},  // PgUp
    {81, 118, 161},  // PgDn
    {82, 146, 162},  // Ins
    {83, 147, 163},  // Del
}};

std::uint8_t ScanOfNamed(Named key, Modifiers mods) {
  const NamedScans& scans = NamedKeyScans[static_cast<std::size_t>(key)];
  if (mods.ctrl && scans.ctrl != 0) return scans.ctrl;
  if (mods.alt && scans.alt != 0) return scans.alt;
  return scans.plain;
}

// Function keys F1..F12: plain, Shift, Ctrl, Alt scan codes.
std::uint8_t ScanOfFunction(int number, int modifierParameter) {
  const Modifiers mods = ModifiersOf(modifierParameter);
  if (number <= 10) {
    const int base = mods.ctrl ? 94 : mods.alt ? 104 : mods.shift ? 84 : 59;
    return static_cast<std::uint8_t>(base + number - 1);
  }
  const int base = mods.ctrl ? 137 : mods.alt ? 139 : mods.shift ? 135 : 133;
  return static_cast<std::uint8_t>(base + number - 11);
}

// The ';'-separated numbers; ':' sub-parameters (kitty) are skipped.
std::vector<int> NumbersOf(const std::string& params) {
  std::vector<int> numbers{0};
  bool inSubParameter = false;
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(0);
      inSubParameter = false;
    } else if (c == ':') {
      inSubParameter = true;
    } else if (!inSubParameter && c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

int At(const std::vector<int>& numbers, std::size_t index, int fallback) {
  return index < numbers.size() && numbers[index] != 0 ? numbers[index] : fallback;
}

std::optional<Named> NamedOfFinal(std::uint8_t final) {
  switch (final) {
    case 'A':
      return Named::Up;
    case 'B':
      return Named::Down;
    case 'C':
      return Named::Right;
    case 'D':
      return Named::Left;
    case 'E':
      return Named::Center;
    case 'H':
      return Named::Home;
    case 'F':
      return Named::End;
    default:
      return std::nullopt;
  }
}

std::optional<Named> NamedOfTilde(int code) {
  switch (code) {
    case 1:
    case 7:
      return Named::Home;
    case 2:
      return Named::Ins;
    case 3:
      return Named::Del;
    case 4:
    case 8:
      return Named::End;
    case 5:
      return Named::PgUp;
    case 6:
      return Named::PgDn;
    default:
      return std::nullopt;
  }
}

int FunctionOfTilde(int code) {
  if (code >= 11 && code <= 15) return code - 10;  // F1..F5
  if (code >= 17 && code <= 21) return code - 11;  // F6..F10
  if (code == 23 || code == 24) return code - 12;  // F11, F12
  return 0;
}

}  // namespace

bool KeyDecoder::Next(KeyEvent& key) {
  if (keys_.empty()) return false;
  key = keys_.front();
  keys_.pop_front();
  return true;
}

void KeyDecoder::Emit(std::uint8_t ch, std::uint8_t scan) { keys_.push_back({ch, scan}); }

bool KeyDecoder::EmitControlKey(int code, bool ctrl) {
  if (code == 13) {
    Emit(ctrl ? 10 : 13, 28);
  } else if (code == 9) {
    Emit(9, 15);
  } else if (code == 27) {
    Emit(27, 1);
  } else if (code == 127 || code == 8) {
    Emit(8, 14);
  } else if (code >= 'a' && code <= 'z' && ctrl) {
    Emit(static_cast<std::uint8_t>(code - 'a' + 1),
         ScanCodeOfAscii(static_cast<std::uint8_t>(code)));
  } else {
    return false;
  }
  return true;
}

void KeyDecoder::Reset() {
  state_ = State::Ground;
  alt_ = false;
  params_.clear();
}

void KeyDecoder::Add(std::uint8_t byte) {
  switch (state_) {
    case State::Ground:
      Ground(byte);
      break;
    case State::Escape:
    case State::EscapeEscape:
      Escape(byte);
      break;
    case State::Csi:
      Csi(byte);
      break;
    case State::Ss3:
      Ss3(byte);
      break;
    case State::LinuxFunction:
      // Linux console F1..F5: ESC [ [ A .. E.
      if (byte >= 'A' && byte <= 'E') Emit(0, ScanOfFunction(byte - 'A' + 1, alt_ ? 3 : 1));
      Reset();
      break;
    case State::Utf8:
      Utf8(byte);
      break;
  }
}

void KeyDecoder::Timeout() {
  switch (state_) {
    case State::Escape:
      Emit(27, 1);
      break;
    case State::EscapeEscape:
      Emit(27, 1);
      Emit(27, 1);
      break;
    case State::Ss3:
      // ESC O with nothing after it is Alt+O.
      if (params_.empty()) Emit(0, AltScanCodeOf('o'));
      break;
    case State::Csi:
      if (params_.empty()) Emit(0, 26);  // Alt+[
      break;
    default:
      break;
  }
  Reset();
}

void KeyDecoder::Ground(std::uint8_t byte) {
  switch (byte) {
    case 0x1B:
      state_ = State::Escape;
      return;
    case 0x7F:
    case 0x08:
      Emit(8, 14);
      return;
    case 0x00:
      Emit(0, 3);  // Ctrl+2 / Ctrl+Space
      return;
    case 0x1C:
      Emit(28, 43);  // Ctrl+backslash
      return;
    case 0x1D:
      Emit(29, 27);  // Ctrl+]
      return;
    case 0x1E:
      Emit(30, 7);  // Ctrl+6
      return;
    case 0x1F:
      Emit(31, 12);  // Ctrl+-
      return;
    default:
      break;
  }
  if (byte < 0x80) {
    Emit(byte, ScanCodeOfAscii(byte));
    return;
  }
  // UTF-8 lead bytes; stray continuation and invalid bytes are dropped.
  if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1F;
    continuationLeft_ = 1;
    minimum_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0F;
    continuationLeft_ = 2;
    minimum_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07;
    continuationLeft_ = 3;
    minimum_ = 0x10000;
  } else {
    return;
  }
  state_ = State::Utf8;
}

void KeyDecoder::Utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    Reset();
    Ground(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationLeft_ > 0) return;
  Reset();
  if (codePoint_ < minimum_) return;
  // Only the characters of the upper half: the control-code glyphs are not typed.
  const std::optional<std::uint8_t> code = UnicodeToCp437(codePoint_);
  if (code && *code >= 0x80) Emit(*code, 0);
}

void KeyDecoder::Escape(std::uint8_t byte) {
  const bool doubled = state_ == State::EscapeEscape;
  if (byte == '[' || byte == 'O') {
    alt_ = doubled;
    params_.clear();
    state_ = byte == '[' ? State::Csi : State::Ss3;
    return;
  }
  if (doubled) {
    // ESC ESC x: an Esc, then x after an Esc.
    Emit(27, 1);
    state_ = State::Escape;
    Escape(byte);
    return;
  }
  if (byte == 0x1B) {
    state_ = State::EscapeEscape;
    return;
  }
  Reset();
  if (byte == 0x7F || byte == 0x08) {
    Emit(0, 14);  // Alt+Backspace
  } else if (byte == 0x0D) {
    Emit(0, 28);  // Alt+Enter
  } else if (byte < 0x80) {
    // Alt+key; an Alt combination the BIOS has no code for is dropped.
    const std::uint8_t scan = AltScanCodeOf(byte);
    if (scan != 0) Emit(0, scan);
  }
}

void KeyDecoder::Csi(std::uint8_t byte) {
  if (params_.empty() && byte == '[' && !alt_) {
    state_ = State::LinuxFunction;
    return;
  }
  if (byte >= 0x20 && byte <= 0x3F && byte != '$') {
    if (params_.size() >= MaxParameterBytes) {
      params_ = "?";  // too long to be a key: kept only to be dropped at its end
    } else {
      params_ += static_cast<char>(byte);
    }
    return;
  }
  if ((byte >= 0x40 && byte <= 0x7E) || byte == '$') {
    FinishCsi(byte);
    Reset();
    return;
  }
  // A control or 8-bit byte cuts the sequence; an Esc starts a new one.
  Reset();
  if (byte == 0x1B) state_ = State::Escape;
}

void KeyDecoder::FinishCsi(std::uint8_t final) {
  // Private markers (mouse reports, replies to queries) are not keys.
  if (!params_.empty() &&
      (params_[0] == '<' || params_[0] == '=' || params_[0] == '>' || params_[0] == '?')) {
    return;
  }
  if (params_.find_first_not_of("0123456789;:") != std::string::npos) return;
  const std::vector<int> numbers = NumbersOf(params_);
  int modifier = At(numbers, 1, 1);
  if (alt_) modifier = WithAlt(modifier);
  const Modifiers mods = ModifiersOf(modifier);

  if (const auto named = NamedOfFinal(final)) {
    Emit(0, ScanOfNamed(*named, mods));
    return;
  }
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      Emit(0, ScanOfFunction(final - 'P' + 1, modifier));
      return;
    case 'Z':
      Emit(0, 15);  // Shift+Tab
      return;
    case 'a':  // rxvt Shift+arrows
    case 'b':
    case 'c':
    case 'd':
      Emit(0, ScanOfNamed(*NamedOfFinal(static_cast<std::uint8_t>(final - 'a' + 'A')), {}));
      return;
    case '~':
    case '^':  // rxvt: with Ctrl
    case '$':  // rxvt: with Shift
    case '@': {
      const int code = At(numbers, 0, 0);
      Modifiers keyMods = mods;
      if (final == '^' || final == '@') keyMods.ctrl = true;
      if (code == 27) {
        // xterm modifyOtherKeys: CSI 27 ; modifier ; character ~
        EmitControlKey(At(numbers, 2, 0), mods.ctrl);
        return;
      }
      if (const auto named = NamedOfTilde(code)) {
        Emit(0, ScanOfNamed(*named, keyMods));
        return;
      }
      if (const int f = FunctionOfTilde(code); f != 0) {
        int fModifier = modifier;
        if (final == '^') fModifier = 5;
        if (final == '$') fModifier = 2;
        Emit(0, ScanOfFunction(f, fModifier));
      }
      return;
    }
    case 'u': {
      // CSI code ; modifiers u (kitty, fixterms).
      const int code = At(numbers, 0, 0);
      if (EmitControlKey(code, mods.ctrl)) return;
      if (code > 0x20 && code < 0x7F && mods.alt) {
        const std::uint8_t scan = AltScanCodeOf(static_cast<std::uint8_t>(code));
        if (scan != 0) Emit(0, scan);
      } else if (code >= 0x20 && code < 0x7F) {
        Emit(static_cast<std::uint8_t>(code), ScanCodeOfAscii(static_cast<std::uint8_t>(code)));
      }
      return;
    }
    default:
      return;
  }
}

void KeyDecoder::Ss3(std::uint8_t byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    if (params_.size() < MaxParameterBytes) params_ += static_cast<char>(byte);
    return;
  }
  const std::vector<int> numbers = NumbersOf(params_);
  // Some terminals put the modifier right after O (ESC O 5 A), others as 1;5.
  int modifier = numbers.size() > 1 ? At(numbers, 1, 1) : At(numbers, 0, 1);
  if (alt_) modifier = WithAlt(modifier);
  const Modifiers mods = ModifiersOf(modifier);
  Reset();
  if (const auto named = NamedOfFinal(byte)) {
    Emit(0, ScanOfNamed(*named, mods));
    return;
  }
  if (byte >= 'P' && byte <= 'S') {
    Emit(0, ScanOfFunction(byte - 'P' + 1, modifier));
    return;
  }
  if (byte >= 'a' && byte <= 'd') {  // rxvt Ctrl+arrows
    const Named named = *NamedOfFinal(static_cast<std::uint8_t>(byte - 'a' + 'A'));
    Emit(0, ScanOfNamed(named, {.ctrl = true}));
    return;
  }
  // The application keypad.
  if (byte == 'M') {
    Emit(13, 28);
  } else if (byte >= 'p' && byte <= 'y') {
    const auto digit = static_cast<std::uint8_t>('0' + byte - 'p');
    Emit(digit, ScanCodeOfAscii(digit));
  } else if (byte >= 'j' && byte <= 'o') {
    static constexpr std::array<std::uint8_t, 6> KeypadChars{'*', '+', ',', '-', '.', '/'};
    static constexpr std::array<std::uint8_t, 6> KeypadScans{55, 78, 51, 74, 83, 53};
    const auto index = static_cast<std::size_t>(byte - 'j');
    Emit(KeypadChars[index], KeypadScans[index]);
  } else if (byte == 0x1B) {
    state_ = State::Escape;
  }
}

}  // namespace dos
