/*
 * Decodes UTF-8 strictly and, on top of that, rewrites control characters and malformed bytes as
 * escapes.
 */
#include "platform/text/utf8.h"

namespace dos {

long DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The lead byte is read unchecked, so `at` must be below the text's size.
  const unsigned char lead = byte(at);
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++at;
    return -1;
  }
  // The last byte needed is at + extra: E2 82 at the end of the text fails here.
  if (at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return -1;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return -1;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the minimum 80h, and is refused as overlong.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return -1;
  }
  at += static_cast<std::size_t>(extra) + 1;
  return static_cast<long>(cp);
}

std::string VisibleText(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const long cp = DecodeUtf8(text, at);
    // A malformed byte arrives as -1, which is below 20h and so is escaped too. U+0085 becomes
    // \xC2\x85, one escape per byte.
    const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
    if (!control) {
      out += text.substr(start, at - start);
    } else {
      for (std::size_t i = start; i < at; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        out += "\\x";
        out += Hex[u >> 4];
        out += Hex[u & 15];
      }
    }
  }
  return out;
}

}  // namespace dos
