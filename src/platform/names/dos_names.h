#pragma once
// DOS names of host directory entries: 8.3 names, their aliases, case folding
// and the wildcard matching of directory searches. Pure functions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos::names {

// Upper-cases a CP437 name the way DOS compares names: a-z and the CP437
// lower-case letters that have an upper-case partner.
char FoldChar(char c);
std::string Fold(std::string_view cp437);

// CP437 bytes of a host (UTF-8) name, with every byte or character that has
// no CP437 form as '_'.
std::string HostNameToCp437Lossy(std::string_view hostName);
// UTF-8 host name for a CP437 name (printable ASCII stays as it is).
std::string Cp437ToHostName(std::string_view cp437);

// True for a character DOS allows in a file name (after folding).
bool IsNameChar(unsigned char c);

// True for a valid upper-case 8.3 name: 1-8 name characters, then a dot and
// 1-3 more when there is an extension.
bool IsShortName(std::string_view name);
// The host name upper-cased, when that is a valid 8.3 name.
std::optional<std::string> ShortNameOf(std::string_view hostName);
// Every host name whose upper-cased form is `shortName` (its case variants),
// bytewise ascending; empty when there would be more than `limit`.
std::vector<std::string> CaseVariants(std::string_view shortName, std::size_t limit);

// One DOS name for every host name of a directory, in the order given.
std::vector<std::string> AssignDosNames(const std::vector<std::string_view>& hostNames);
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames);

// The 11-character FCB forms of a search pattern ('*' expanded to '?') and of a
// DOS name; a name matches when every position is equal or '?' in the pattern.
std::string FcbPattern(std::string_view pattern);
std::string FcbName(std::string_view dosName);
bool FcbMatches(std::string_view fcbPattern, std::string_view fcbName);

}  // namespace dos::names
