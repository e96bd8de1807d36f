#include "platform/names/dos_names.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace dos::names {

namespace {

int Cp437Of(long codePoint) {
  if (codePoint < 0) return -1;
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  const auto code = UnicodeToCp437(static_cast<char32_t>(codePoint));
  return code ? *code : -1;
}

// An alias reaches DOOM through a batch file unchanged: no '%', which a batch
// file reads as the start of a parameter.
bool IsAliasChar(unsigned char c) { return c != '%' && IsNameChar(c); }

// Base and extension an alias is made of: leading dots dropped, the last dot
// splits, blanks and inner dots dropped, other characters DOS refuses as '_'.
void AliasParts(std::string_view hostName, std::string& base, std::string& ext) {
  std::string text = HostNameToCp437Lossy(hostName);
  text.erase(0, std::min(text.find_first_not_of('.'), text.size()));
  const auto dot = text.rfind('.');
  const std::string rawBase = dot == std::string::npos ? text : text.substr(0, dot);
  const std::string rawExt = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  const auto clean = [](std::string_view raw, std::size_t limit) {
    std::string out;
    for (char c : raw) {
      if (out.size() == limit) break;
      if (c == ' ' || c == '.') continue;
      const char folded = FoldChar(c);
      out += IsAliasChar(static_cast<unsigned char>(folded)) ? folded : '_';
    }
    return out;
  };
  base = clean(rawBase, 6);
  ext = clean(rawExt, 3);
  if (base.empty()) base += '_';  // not = "_": a false -Wrestrict of GCC 12
}

}  // namespace

char FoldChar(char c) { return static_cast<char>(Cp437UpperCase(static_cast<std::uint8_t>(c))); }

std::string Fold(std::string_view cp437) {
  std::string out(cp437);
  for (char& c : out) c = FoldChar(c);
  return out;
}

namespace {

// CP437 bytes of a host (UTF-8) name; empty when it is not valid UTF-8 or
// holds a character that CP437 lacks.
std::optional<std::string> HostNameToCp437(std::string_view hostName) {
  std::string out;
  out.reserve(hostName.size());
  std::size_t at = 0;
  while (at < hostName.size()) {
    const int code = Cp437Of(DecodeUtf8(hostName, at));
    if (code <= 0) return std::nullopt;
    out += static_cast<char>(code);
  }
  return out;
}

}  // namespace

std::string HostNameToCp437Lossy(std::string_view hostName) {
  return Utf8ToCp437Text(hostName, '_');
}

std::string Cp437ToHostName(std::string_view cp437) { return Cp437TextToUtf8(cp437); }

bool IsNameChar(unsigned char c) {
  if (c >= 0x80) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsShortName(std::string_view name) {
  const auto dot = name.find('.');
  const std::size_t baseLength = dot == std::string_view::npos ? name.size() : dot;
  if (baseLength < 1 || baseLength > 8) return false;
  if (dot != std::string_view::npos) {
    const std::size_t extLength = name.size() - dot - 1;
    if (extLength < 1 || extLength > 3) return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i == dot) continue;
    if (!IsNameChar(static_cast<unsigned char>(name[i])) || FoldChar(name[i]) != name[i]) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> ShortNameOf(std::string_view hostName) {
  // Twelve characters of at most three bytes each.
  if (hostName.size() > 36) return std::nullopt;
  // Most names are ASCII, whose bytes are their CP437 characters: a long
  // one is told at once, and none needs decoding.
  if (std::all_of(hostName.begin(), hostName.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    if (hostName.size() > 12 || hostName.find('\0') != std::string_view::npos) return std::nullopt;
    std::string upper = Fold(hostName);
    if (!IsShortName(upper)) return std::nullopt;
    return upper;
  }
  auto cp437 = HostNameToCp437(hostName);
  if (!cp437) return std::nullopt;
  for (char& c : *cp437) c = FoldChar(c);
  if (!IsShortName(*cp437)) return std::nullopt;
  return cp437;
}

std::vector<std::string> CaseVariants(std::string_view shortName, std::size_t limit) {
  std::vector<std::string> variants{std::string()};
  for (const char c : shortName) {
    char small = 0;
    if (c >= 'A' && c <= 'Z') {
      small = static_cast<char>(c - 'A' + 'a');
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      // Only accented letters above ASCII have a small form.
      for (int code = 0x80; code < 256 && small == 0; ++code) {
        const auto other = static_cast<char>(code);
        if (other != c && FoldChar(other) == c) small = other;
      }
    }
    if (small != 0 && variants.size() * 2 > limit) return {};
    const std::size_t count = variants.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (small != 0) variants.push_back(variants[i] + small);
      variants[i] += c;
    }
  }
  for (auto& variant : variants) variant = Cp437ToHostName(variant);
  std::sort(variants.begin(), variants.end());
  return variants;
}

// Names that fold to the same 8.3 name collide. Of such a group, the host name
// that is already exactly the DOS name (all upper case) keeps it; if none is,
// the bytewise-first host name keeps it. Every other entry gets an alias;
// aliases are numbered in the bytewise order of their host names, each
// taking the lowest number not held by a plain name or an earlier alias, so
// the names stay the same as long as the directory's entries do.
std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& hostNames) {
  const std::size_t count = hostNames.size();
  std::vector<std::string> dosNames(count);
  std::vector<std::optional<std::string>> shortNames(count);
  // 8.3 name -> the entry that keeps it; the keys are views of shortNames.
  std::unordered_map<std::string_view, std::size_t> keeper;
  keeper.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    shortNames[i] = ShortNameOf(hostNames[i]);
    if (!shortNames[i]) continue;
    const auto [it, added] = keeper.try_emplace(*shortNames[i], i);
    if (added) continue;
    const std::size_t held = it->second;
    const std::string plain = Cp437ToHostName(*shortNames[i]);
    const bool exact = plain == hostNames[i];
    const bool heldExact = plain == hostNames[held];
    if (exact || (!heldExact && hostNames[i] < hostNames[held])) it->second = i;
  }
  std::vector<std::size_t> needAlias;
  for (std::size_t i = 0; i < count; ++i) {
    const bool keeps = shortNames[i] && keeper.find(*shortNames[i])->second == i;
    if (keeps) {
      dosNames[i] = *shortNames[i];
    } else {
      needAlias.push_back(i);
    }
  }
  std::sort(needAlias.begin(), needAlias.end(),
            [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });
  std::unordered_set<std::string> aliases;
  std::unordered_map<std::string, int> nextNumber;
  for (std::size_t index : needAlias) {
    std::string base, ext;
    AliasParts(hostNames[index], base, ext);
    int& number = nextNumber.try_emplace(base + '.' + ext, 1).first->second;
    std::string alias;
    for (;; ++number) {
      // Built by appending: "~" + text draws a false -Wrestrict from GCC 12.
      std::string suffix(1, '~');
      suffix += std::to_string(number);
      alias = base.substr(0, 8 - suffix.size()) + suffix;
      if (!ext.empty()) alias += '.' + ext;
      if (!keeper.contains(alias) && !aliases.contains(alias)) break;
    }
    ++number;
    aliases.insert(alias);
    dosNames[index] = alias;
  }
  return dosNames;
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames) {
  return AssignDosNames(std::vector<std::string_view>(hostNames.begin(), hostNames.end()));
}

std::string FcbPattern(std::string_view pattern) {
  const std::string folded = Fold(pattern);
  if (folded == "." || folded == "..") return FcbName(folded);
  std::string fcb(11, ' ');
  std::size_t at = 0;
  const auto field = [&](std::size_t start, std::size_t width) {
    std::size_t filled = 0;
    while (at < folded.size() && folded[at] != '.') {
      if (folded[at] == '*') {
        while (filled < width) fcb[start + filled++] = '?';
      } else if (filled < width) {
        fcb[start + filled++] = folded[at];
      }
      ++at;
    }
  };
  field(0, 8);
  if (at < folded.size() && folded[at] == '.') {
    ++at;
    field(8, 3);
  }
  return fcb;
}

std::string FcbName(std::string_view dosName) {
  std::string fcb(11, ' ');
  if (dosName == "." || dosName == "..") {
    std::copy(dosName.begin(), dosName.end(), fcb.begin());
    return fcb;
  }
  const auto dot = dosName.find('.');
  const std::string_view base = dosName.substr(0, std::min<std::size_t>(dot, 8));
  std::copy(base.begin(), base.end(), fcb.begin());
  if (dot != std::string_view::npos) {
    const std::string_view ext = dosName.substr(dot + 1, 3);
    std::copy(ext.begin(), ext.end(), fcb.begin() + 8);
  }
  return fcb;
}

bool FcbMatches(std::string_view fcbPattern, std::string_view fcbName) {
  if (fcbPattern.size() != 11 || fcbName.size() != 11) return false;
  for (std::size_t i = 0; i < 11; ++i) {
    if (fcbPattern[i] != '?' && fcbPattern[i] != fcbName[i]) return false;
  }
  return true;
}

}  // namespace dos::names
