// The terminfo file reader: it agrees with the terminfo library on every
// entry the machine has, finds entries where the library looks for them, and
// takes any bytes without reading out of them.
#include "platform/terminal/terminfo_entry.h"

#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/harness.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

// tigetstr returns null for a capability the terminal lacks and (char*)-1 for a name that is no
// string capability. Both become "", which is also what the comparisons below use for a string the
// entry lacks. It asks the terminal that setupterm made current.
std::string FromLibrary(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1) ? value : "";
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const SystemDirs[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// The set drops names that occur under more than one root. The error_code overloads keep a missing
// or unreadable folder from throwing; the loop then ends and the next root is tried.
std::set<std::string> InstalledTerminals() {
  std::set<std::string> names;
  for (const char* root : SystemDirs) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_regular_file()) names.insert(it->path().filename().string());
    }
  }
  return names;
}

TEST(TerminfoEntryTest, AgreesWithTheTerminfoLibraryOnEveryInstalledEntry) {
  struct Cap {
    const char* name;
    std::size_t index;
  };
  // The index is the capability's place in the string section of a compiled entry, which stores
  // strings in a fixed order without names. The library is asked for the same string by name.
  const Cap strings[] = {{"clear", 5},   {"ed", 7},      {"cup", 10},   {"civis", 13},
                         {"cnorm", 16},  {"cuf1", 17},   {"smacs", 25}, {"blink", 26},
                         {"bold", 27},   {"rev", 34},    {"smul", 36},  {"rmacs", 38},
                         {"sgr0", 39},   {"cuf", 112},   {"acsc", 146}, {"enacs", 155},
                         {"setaf", 359}, {"setab", 360}, {"kcub1", 79}};
  test::ScopedEnv noOwnDir("TERMINFO_DIRS", "");
  unsetenv("TERMINFO");
  int compared = 0;
  for (const std::string& term : InstalledTerminals()) {
    int status = 0;
    // Given a status pointer, setupterm returns an error instead of ending the process, so a
    // refused entry can be skipped.
    if (setupterm(term.c_str(), STDERR_FILENO, &status) != 0) {
      // A generic entry is refused but kept.
      if (cur_term != nullptr) del_curterm(cur_term);
      continue;
    }
    const auto entry = dos::ReadTerminfoEntry(term);
    ASSERT_TRUE(entry.has_value()) << term;
    for (const Cap& cap : strings) {
      EXPECT_EQ(entry->String(cap.index).value_or(""), FromLibrary(cap.name))
          << term << " " << cap.name;
    }
    for (const char* name : {"Ss", "Se"}) {
      EXPECT_EQ(entry->ExtendedString(name).value_or(""), FromLibrary(name)) << term << " " << name;
    }
    // tigetflag gives 0 for a flag that is not set and -1 for an unknown name, so only a positive
    // result means true.
    for (const char* name : {"RGB", "Tc"}) {
      EXPECT_EQ(entry->ExtendedFlag(name), tigetflag(name) > 0) << term << " " << name;
    }
    EXPECT_EQ(entry->Flag(7), tigetflag("hc") > 0) << term;
    // tigetnum has two negative results, -1 for absent and -2 for not numeric; max folds them into
    // -1.
    EXPECT_EQ(entry->Number(13), std::max(tigetnum("colors"), -1)) << term;
    del_curterm(cur_term);
    ++compared;
  }
  // With no entries installed the loop would compare nothing and the test would pass.
  EXPECT_GT(compared, 5) << "ncurses-base's entries are missing";
}

TEST(TerminfoEntryTest, IsFoundWhereTheTerminfoLibraryLooks) {
  const auto xterm = dos::ReadTerminfoEntry("xterm-256color");
  ASSERT_TRUE(xterm.has_value());
  std::string bytes;
  for (const char* root : SystemDirs) {
    if (fs::exists(fs::path(root) / "x/xterm-256color")) {
      bytes = Bytes(fs::path(root) / "x/xterm-256color");
      break;
    }
  }
  ASSERT_FALSE(bytes.empty());
  const test::TempDir dir;
  // A copy under another name, in TERMINFO, in ~/.terminfo (by the hex name
  // of its first letter) and in TERMINFO_DIRS; an empty entry of the list
  // stands for the system's folders.
  dir.Write("own/q/quarvel-test", bytes);
  dir.Write("home/.terminfo/71/quarvel-test", bytes);
  dir.Write("list/q/quarvel-test", bytes);
  const std::string root = dir.Path().string();
  test::ScopedEnv home("HOME", root + "/home");
  {
    test::ScopedEnv own("TERMINFO", root + "/own");
    EXPECT_TRUE(dos::ReadTerminfoEntry("quarvel-test").has_value());
  }
  unsetenv("TERMINFO");
  EXPECT_TRUE(dos::ReadTerminfoEntry("quarvel-test").has_value()) << "in ~/.terminfo/71";
  // With the copy in home gone, the next lookups can find the name only through TERMINFO_DIRS.
  fs::remove_all(dir.Path() / "home");
  {
    test::ScopedEnv list("TERMINFO_DIRS", "/nonexistent:" + root + "/list");
    EXPECT_TRUE(dos::ReadTerminfoEntry("quarvel-test").has_value());
    EXPECT_FALSE(dos::ReadTerminfoEntry("xterm-256color").has_value()) << "the list alone";
  }
  {
    test::ScopedEnv list("TERMINFO_DIRS", root + "/list:");
    EXPECT_TRUE(dos::ReadTerminfoEntry("xterm-256color").has_value()) << "then the system's";
  }
  // The files in own/ and list/ still exist, but no variable names their folders any more.
  unsetenv("TERMINFO_DIRS");
  EXPECT_FALSE(dos::ReadTerminfoEntry("quarvel-test").has_value());
  // Joined to a search folder as a path, a name with a slash or dots could reach a file outside
  // its letter's folder.
  for (const char* bad : {"", "../x/xterm-256color", "x/xterm-256color", "..", "."}) {
    EXPECT_FALSE(dos::ReadTerminfoEntry(bad).has_value()) << bad;
  }
}

// The sample is a 12-byte header, the name "t" with its NUL, one flag, a padding byte that brings
// the number to the even offset 16, the number 8, the string offsets 0 and 3 at bytes 18 to 21,
// and the table "ab\0c". String 1 starts at "c" and meets the table's end before a NUL.
TEST(TerminfoEntryTest, BrokenEntriesAreNoneOrLoseOnlyWhatIsBroken) {
  // magic, names size, 1 flag, 1 number, 2 strings, table of 4 bytes.
  const std::string good(
      "\x1a\x01\x02\x00\x01\x00\x01\x00\x02\x00\x04\x00"
      "t\0"
      "\x01\0"
      "\x08\x00"
      "\x00\x00\x03\x00"
      "ab\0c",
      26);
  const auto entry = dos::TerminfoEntry::Parse(good);
  ASSERT_TRUE(entry.has_value());
  EXPECT_TRUE(entry->Flag(0));
  EXPECT_EQ(entry->Number(0), 8);
  EXPECT_EQ(entry->String(0).value_or("-"), "ab");
  EXPECT_FALSE(entry->String(1).has_value()) << "a string without its NUL";
  EXPECT_FALSE(entry->String(2).has_value()) << "beyond the entry";
  for (std::size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(dos::TerminfoEntry::Parse(good.substr(0, size)).has_value()) << size;
  }
  std::string badMagic = good;
  badMagic[0] = 0;
  EXPECT_FALSE(dos::TerminfoEntry::Parse(badMagic).has_value());
  std::string negativeCount = good;
  // Bytes 8 and 9 hold the string count, low byte first: 0xFF02 is -254 as a signed word.
  negativeCount[9] = '\xff';
  EXPECT_FALSE(dos::TerminfoEntry::Parse(negativeCount).has_value());
  std::string offsetOutside = good;
  // Byte 18 is the low byte of the first string's offset. 0x40 is 64, past the 4-byte table, so
  // that string is lost but the entry still parses.
  offsetOutside[18] = '\x40';
  const auto outside = dos::TerminfoEntry::Parse(offsetOutside);
  ASSERT_TRUE(outside.has_value());
  EXPECT_FALSE(outside->String(0).has_value());
  // An extended section cut short is no entry.
  EXPECT_FALSE(dos::TerminfoEntry::Parse(good + std::string("\x01\x00\x00", 3)).has_value());
}

}  // namespace
