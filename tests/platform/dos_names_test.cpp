// The DOS view of a host directory: one 8.3 name or alias per entry, found
// again without regard to case, searched with DOS wildcards and masks.
#include "platform/names/dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos_paths.h"
#include "platform/dos/files.h"
#include "platform/dos/find_files.h"
#include "platform/dos/host_path_bridge.h"
#include "support/harness.h"

namespace {

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Search(const std::string& pattern, std::uint8_t mask) {
  std::vector<std::string> names;
  dos::FindData found;
  for (int error = dos::FindFirst(pattern, mask, found); error == 0; error = dos::FindNext(found)) {
    names.push_back(found.name);
  }
  return names;
}

std::vector<std::string> HostNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DosNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    for (const char* name :
         {"Doom.wad", "DOOM.WAD", "sunlust.wad", "Long Name Map.wad", ".hidden", "e1m1.WAD"}) {
      dir_.Write(name, name);  // each file holds its own host name
    }
    std::filesystem::create_directory(dir_.Path() / "Maps");
    mkfifo((dir_.Path() / "pipe").c_str(), 0600);                       // neither file nor dir
    std::filesystem::create_symlink("gone", dir_.Path() / "dangling");  // leads nowhere
  }
  void TearDown() override { dos::ResetDriveTable(); }
  test::TempDir dir_;
};

// Host name -> the DOS name it shows as. The all-upper DOOM.WAD keeps its name;
// Doom.wad, which folds to the same, gets an alias.
const std::vector<std::pair<std::string, std::string>> Expected = {
    {".hidden", "HIDDEN~1"},
    {"DOOM.WAD", "DOOM.WAD"},
    {"Doom.wad", "DOOM~1.WAD"},
    {"Long Name Map.wad", "LONGNA~1.WAD"},
    {"Maps", "MAPS"},
    {"e1m1.WAD", "E1M1.WAD"},
    {"sunlust.wad", "SUNLUST.WAD"},
};

TEST_F(DosNamesTest, EveryEntryHasOneStableDosNameAndResolvesBackWithoutRegardToCase) {
  const auto listing = Search("*.*", dos::AttrAnyFile);
  std::vector<std::string> expected = {".", ".."};
  for (const auto& [host, name] : Expected) expected.push_back(name);
  EXPECT_EQ(listing, expected);
  EXPECT_EQ(Search("*.*", dos::AttrAnyFile), listing);

  for (const auto& [host, name] : Expected) {
    if (host == "Maps") continue;
    for (std::string asTyped : {name, LowerCase(name)}) {
      dos::File file;
      ASSERT_EQ(dos::FileOpenRead(file, asTyped), 0) << asTyped;
      std::string bytes(host.size(), '\0');
      EXPECT_EQ(dos::FileRead(file, bytes.data(), bytes.size()), 0);
      EXPECT_EQ(bytes, host) << asTyped;
      std::uint32_t size = 0;
      EXPECT_EQ(dos::FileSize(file, size), 0);
      EXPECT_EQ(size, host.size());
      EXPECT_EQ(dos::FileClose(file), 0);
    }
  }
  EXPECT_TRUE(dos::IsDirectory(dir_.Dos() + "\\maps"));
  EXPECT_EQ(dos::HostPathOf(dir_.Dos() + "\\longna~1.wad"), dir_.Path() / "Long Name Map.wad");
  EXPECT_EQ(dos::DosPathOf((dir_.Path() / "Doom.wad").string()), dir_.Dos() + "\\DOOM~1.WAD");
}

TEST_F(DosNamesTest, WildcardsAndAttributeMasksMatchAsDosMatches) {
  const std::vector<std::string> wads = {"DOOM.WAD", "DOOM~1.WAD", "LONGNA~1.WAD", "E1M1.WAD",
                                         "SUNLUST.WAD"};
  const struct {
    std::string pattern;
    std::uint8_t mask;
    std::vector<std::string> names;
  } cases[] = {
      {"*.WAD", dos::AttrAnyFile, wads},
      {"*.wad", 0, wads},
      {"*.*", 0, wads},
      {"*.*",
       dos::AttrHidden,
       {"HIDDEN~1", "DOOM.WAD", "DOOM~1.WAD", "LONGNA~1.WAD", "E1M1.WAD", "SUNLUST.WAD"}},
      {"*.*",
       dos::AttrDirectory,
       {".", "..", "DOOM.WAD", "DOOM~1.WAD", "LONGNA~1.WAD", "MAPS", "E1M1.WAD", "SUNLUST.WAD"}},
      {"*", dos::AttrAnyFile, {".", "..", "HIDDEN~1", "MAPS"}},  // names without extension
      {"D??M*.*", 0, {"DOOM.WAD", "DOOM~1.WAD"}},
      {"DOOM.*", 0, {"DOOM.WAD"}},
      {"E1M1?.WAD", 0, {"E1M1.WAD"}},  // '?' also matches the blank after a name
      {"*.W", 0, {}},
      {"*.*", dos::AttrVolumeId, {}},  // the host has no volume labels
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Search(c.pattern, c.mask), c.names) << c.pattern << " mask " << int{c.mask};
    EXPECT_EQ(Search(dir_.Dos() + "\\" + c.pattern, c.mask), c.names) << c.pattern;
  }
  dos::FindData found;
  // Required attributes: only directories, the dot entries among them.
  std::vector<std::string> directories;
  for (int e = dos::FindFirst("*.*", dos::AttrAnyFile, found, dos::AttrDirectory); e == 0;
       e = dos::FindNext(found)) {
    directories.push_back(found.name);
  }
  EXPECT_EQ(directories, (std::vector<std::string>{".", "..", "MAPS"}));
  EXPECT_EQ(dos::FindFirst("*.*", 0, found, dos::AttrDirectory), dos::ErrNoMoreFiles);
  EXPECT_EQ(dos::FindFirst("*.XYZ", dos::AttrAnyFile, found), dos::ErrNoMoreFiles);
  EXPECT_EQ(dos::FindFirst("NOSUCH\\*.*", dos::AttrAnyFile, found), dos::ErrPathNotFound);
}

TEST_F(DosNamesTest, AttributesOfEntries) {
  std::uint8_t attr = 0;
  EXPECT_EQ(dos::GetFileAttributes("maps", attr), 0);
  EXPECT_EQ(attr, dos::AttrDirectory);
  EXPECT_EQ(dos::GetFileAttributes("SUNLUST.WAD", attr), 0);
  EXPECT_EQ(attr, dos::AttrArchive);
  EXPECT_EQ(dos::GetFileAttributes("hidden~1", attr), 0);
  EXPECT_EQ(attr, dos::AttrArchive | dos::AttrHidden);
  EXPECT_EQ(dos::GetFileAttributes("pipe", attr), dos::ErrFileNotFound);
  EXPECT_EQ(dos::GetFileAttributes("nodir\\x", attr), dos::ErrPathNotFound);
}

// A search tells each entry's attributes and size, even when they are asked
// for only after the next entry was found, or the entry is gone meanwhile.
TEST_F(DosNamesTest, SearchTellsAttributesAndSizes) {
  std::map<std::string, std::pair<int, std::uint32_t>> seen;
  std::vector<dos::FindData> kept;
  dos::FindData found;
  for (int e = dos::FindFirst("*.*", dos::AttrAnyFile, found); e == 0; e = dos::FindNext(found)) {
    if (found.name == "SUNLUST.WAD") std::filesystem::remove(dir_.Path() / "sunlust.wad");
    kept.push_back(found);
    seen[found.name] = {found.Attr(), found.Size()};
  }
  using Seen = std::pair<int, std::uint32_t>;
  EXPECT_EQ(seen["DOOM~1.WAD"], (Seen{dos::AttrArchive, 8}));  // holds "Doom.wad"
  EXPECT_EQ(seen["HIDDEN~1"], (Seen{dos::AttrArchive | dos::AttrHidden, 7}));
  EXPECT_EQ(seen["MAPS"], (Seen{dos::AttrDirectory, 0}));
  EXPECT_EQ(seen[".."], (Seen{dos::AttrDirectory, 0}));
  EXPECT_EQ(seen["SUNLUST.WAD"], (Seen{dos::AttrArchive, 0}));  // gone: what the listing knew
  for (const auto& copy : kept) {
    EXPECT_EQ(copy.Attr(), seen[copy.name].first) << copy.name;
    EXPECT_EQ(copy.Size(), seen[copy.name].second) << copy.name;
  }
}

// A search for one name without wildcards looks the name up instead of
// reading the directory: it must find what the full search finds under that
// name, with the same attributes and size, whether a listing is kept or not.
TEST_F(DosNamesTest, ASearchForOneNameFindsWhatTheFullSearchFinds) {
  const char* typed[] = {"DOOM.WAD", "doom.wad", "DOOM~1.WAD", "Sunlust.Wad", "E1M1.WAD",    "maps",
                         "HIDDEN~1", "pipe",     "dangling",   "NOSUCH.WAD",  "LONGNA~1.WAD"};
  for (const bool listed : {false, true}) {
    dos::ResetDriveTable();  // no listing kept
    std::map<std::string, std::pair<int, std::uint32_t>> all;
    dos::FindData found;
    for (int e = dos::FindFirst("*.*", dos::AttrAnyFile, found); e == 0; e = dos::FindNext(found)) {
      all[found.name] = {found.Attr(), found.Size()};
    }
    if (!listed) dos::ResetDriveTable();
    for (const char* name : typed) {
      SCOPED_TRACE(std::string(name) + (listed ? " listed" : ""));
      const auto it = all.find(dos::names::Fold(name));
      const int error = dos::FindFirst(name, dos::AttrAnyFile, found);
      ASSERT_EQ(error, it != all.end() ? 0 : dos::ErrNoMoreFiles);
      if (error != 0) continue;
      EXPECT_EQ(found.name, it->first);
      EXPECT_EQ((std::pair<int, std::uint32_t>{found.Attr(), found.Size()}), it->second);
      EXPECT_EQ(dos::FindNext(found), dos::ErrNoMoreFiles);
    }
  }
}

TEST_F(DosNamesTest, ARootListsNoDotEntries) {
  for (const std::string& name : Search("C:\\*.*", dos::AttrAnyFile)) {
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
  }
  dos::MountDrive('D', dir_.Path().string());
  const auto root = Search("D:\\*.*", dos::AttrAnyFile);
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(root.front(), "HIDDEN~1");
  EXPECT_EQ(Search("D:\\MAPS\\*.*", dos::AttrAnyFile), (std::vector<std::string>{".", ".."}));
}

TEST_F(DosNamesTest, ACreatedFileKeepsTheGivenNameAndACaseVariantReplacesIt) {
  dos::File file;
  ASSERT_EQ(dos::FileCreate(file, "doomtmp.bat"), 0);
  EXPECT_EQ(dos::FileWriteLine(file, "old"), 0);
  EXPECT_EQ(dos::FileClose(file), 0);
  ASSERT_EQ(dos::FileCreate(file, "DOOMTMP.BAT"), 0);
  EXPECT_EQ(dos::FileWriteLine(file, "new"), 0);
  EXPECT_EQ(dos::FileClose(file), 0);
  const auto names = HostNames(dir_.Path());
  EXPECT_EQ(std::count(names.begin(), names.end(), "doomtmp.bat"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "DOOMTMP.BAT"), 0);
  EXPECT_EQ(dir_.Read("doomtmp.bat"), "new\r\n");
  // A fresh aliased name is also replaced in place, by its alias.
  ASSERT_EQ(dos::FileCreate(file, "LONGNA~1.WAD"), 0);
  EXPECT_EQ(dos::FileClose(file), 0);
  EXPECT_EQ(dir_.Read("Long Name Map.wad"), "");
}

TEST_F(DosNamesTest, HostNamesInUtf8AreCp437BytesInDos) {
  dir_.Write("\xC3\xA9t\xC3\xA9.txt", "summer");  // "été.txt"
  EXPECT_EQ(Search("*.TXT", 0), std::vector<std::string>{"\x90T\x90.TXT"});
  dos::File file;
  ASSERT_EQ(dos::FileOpenRead(file, "\x82t\x82.txt"), 0);  // typed in lower case
  EXPECT_EQ(dos::FileClose(file), 0);
  ASSERT_EQ(dos::FileCreate(file, "\x84.dat"), 0);  // "ä.dat"
  EXPECT_EQ(dos::FileClose(file), 0);
  EXPECT_TRUE(dir_.Exists("\xC3\xA4.dat"));
}

TEST_F(DosNamesTest, AListingSeesChangesMadeBehindItsBack) {
  EXPECT_EQ(Search("NEW*.*", 0), std::vector<std::string>{});
  dir_.Write("new.txt", "x");
  EXPECT_EQ(Search("NEW*.*", 0), std::vector<std::string>{"NEW.TXT"});
  std::filesystem::remove(dir_.Path() / "new.txt");
  EXPECT_EQ(Search("NEW*.*", 0), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST(DosNameAssignment, AliasesForNamesThatAreNotPlainUniqueEightDotThree) {
  const struct {
    std::vector<std::string> host;
    std::vector<std::string> dos;
  } cases[] = {
      // Without an all-upper member, the bytewise-first name keeps the plain name.
      {{"Doom.wad", "doom.WAD"}, {"DOOM.WAD", "DOOM~1.WAD"}},
      {{"\xC3\xA9t\xC3\xA9.wad"}, {"\x90T\x90.WAD"}},  // "été": é is CP437 82h, upper 90h
      {{"\xFF\xFE.wad"}, {"__~1.WAD"}},                // not UTF-8
      {{"\xE6\x97\xA5.wad"}, {"_~1.WAD"}},             // not in CP437
      {{"LONGNA~1.WAD", "Long Name.wad"}, {"LONGNA~1.WAD", "LONGNA~2.WAD"}},
      // A batch file would take "%1" for a parameter: aliases hold no '%'.
      {{"%1 long name.wad", "100% done.wad"}, {"_1LONG~1.WAD", "100_DO~1.WAD"}},
      {{"a.b.c", "name.", "READ ME.TXT", "x.html", "...", "+x.y"},
       {"AB~1.C", "NAME~1", "README~1.TXT", "X~1.HTM", "_~1", "_X~1.Y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::names::AssignDosNames(c.host), c.dos);

  std::vector<std::string> many;
  for (int i = 1; i <= 10; ++i) many.push_back("abcdefgh" + std::to_string(i) + ".wad");
  const auto names = dos::names::AssignDosNames(many);
  // Numbered in bytewise order (1, 10, 2, ... 9); a two-digit number takes a base letter.
  EXPECT_EQ(names[0], "ABCDEF~1.WAD");
  EXPECT_EQ(names[9], "ABCDEF~2.WAD");
  EXPECT_EQ(names[1], "ABCDEF~3.WAD");
  EXPECT_EQ(names[8], "ABCDE~10.WAD");
}

TEST(DosNameAssignment, CaseVariantsAreEveryHostNameOfAShortName) {
  const auto wad = dos::names::CaseVariants("E1M1.WAD", 64);
  ASSERT_EQ(wad.size(), 32u);
  EXPECT_EQ(wad.front(), "E1M1.WAD");
  EXPECT_EQ(wad.back(), "e1m1.wad");
  EXPECT_TRUE(std::is_sorted(wad.begin(), wad.end()));
  EXPECT_TRUE(dos::names::CaseVariants("E1M1.WAD", 31).empty());
  EXPECT_EQ(dos::names::CaseVariants("\x90T\x90", 8).back(), "\xC3\xA9t\xC3\xA9");  // "été"
  // Every CP437 name character comes back from its host form as itself.
  for (int code = 0x80; code <= 0xFF; ++code) {
    const std::string name(1, static_cast<char>(code));
    EXPECT_EQ(dos::names::ShortNameOf(dos::names::Cp437ToHostName(name)), dos::names::Fold(name))
        << code;
  }
}

}  // namespace

namespace {

std::string HostNameOf(const std::string& dosPath) {
  const std::string host = dos::HostPathOf(dosPath);
  return host.substr(host.rfind('/') + 1);
}

// Names are settled by looking up host names where that is enough, and by
// the listing otherwise: either way as the listing names them. The
// all-upper-case name keeps its name, else the bytewise-first case variant
// that is a file or directory; the others answer to their aliases only.
TEST(DosNameLookup, LookupsAndListingsResolveAlike) {
  test::ResetAll();
  test::TempDir dir;
  for (const char* name : {"e1.wad", "E1.wad", "Doom.wad", "doom.wad", "maps.txt", "README",
                           "Long Name.wad", "notes.txt"}) {
    dir.Write(name, name);
  }
  std::filesystem::create_symlink("gone", dir.Path() / "NOTES.TXT");  // dangling: takes no name
  const struct {
    const char* typed;
    const char* host;
  } cases[] = {
      {"e1.WAD", "E1.wad"},
      {"E1~1.WAD", "e1.wad"},
      {"DOOM.WAD", "Doom.wad"},
      {"doom.wad", "Doom.wad"},  // the loser's own name names the keeper
      {"DOOM~1.WAD", "doom.wad"},
      {"Maps.TXT", "maps.txt"},
      {"readme", "README"},
      {"Long Name.wad", "Long Name.wad"},
      {"LONGNA~1.WAD", "Long Name.wad"},
      {"NOTES.TXT", "notes.txt"},
  };
  for (const bool listed : {false, true}) {
    dos::ResetDriveTable();  // no listing kept
    if (listed) static_cast<void>(Search("*.*", dos::AttrAnyFile));
    for (const auto& c : cases) {
      EXPECT_EQ(HostNameOf(c.typed), c.host) << c.typed << (listed ? " listed" : "");
      dos::File file;
      ASSERT_EQ(dos::FileOpenRead(file, c.typed), 0) << c.typed;
      EXPECT_EQ(dos::FileClose(file), 0);
    }
    dos::File file;
    EXPECT_EQ(dos::FileOpenRead(file, "NOSUCH.WAD"), dos::ErrFileNotFound);
    EXPECT_EQ(dos::FileOpenRead(file, "Long Name.txt"), dos::ErrFileNotFound);
    const std::pair<const char*, const char*> names[] = {
        {"E1.wad", "E1.WAD"},
        {"e1.wad", "E1~1.WAD"},
        {"Doom.wad", "DOOM.WAD"},
        {"doom.wad", "DOOM~1.WAD"},
        {"maps.txt", "MAPS.TXT"},
        {"README", "README"},
        {"Long Name.wad", "LONGNA~1.WAD"},
        {"notes.txt", "NOTES.TXT"},
    };
    for (const auto& [host, name] : names) {
      EXPECT_EQ(dos::DosPathOf((dir.Path() / host).string()), dir.Dos() + "\\" + name) << host;
    }
  }
}

// What the program itself erases, renames and creates shows at once, also
// in a listing it keeps.
TEST(DosNameLookup, NamesFollowWhatTheProgramChanges) {
  test::ResetAll();
  test::TempDir dir;
  dir.Write("Doom.wad", "first");
  dir.Write("doom.wad", "second");
  EXPECT_EQ(HostNameOf("DOOM~1.WAD"), "doom.wad");  // read from the listing
  ASSERT_EQ(dos::FileErase("DOOM.WAD"), 0);
  EXPECT_FALSE(dir.Exists("Doom.wad"));
  EXPECT_EQ(HostNameOf("DOOM.WAD"), "doom.wad");
  dos::File file;
  EXPECT_EQ(dos::FileOpenRead(file, "DOOM~1.WAD"), dos::ErrFileNotFound);
  ASSERT_EQ(dos::FileRename("DOOM.WAD", "Doom.wad"), 0);
  EXPECT_TRUE(dir.Exists("Doom.wad"));
  EXPECT_EQ(dos::DosPathOf((dir.Path() / "Doom.wad").string()), dir.Dos() + "\\DOOM.WAD");
  ASSERT_EQ(dos::FileCreate(file, "Long New Name.wad"), 0);
  EXPECT_EQ(dos::FileClose(file), 0);
  EXPECT_EQ(HostNameOf("LONGNE~1.WAD"), "Long New Name.wad");
  ASSERT_EQ(dos::FileRename("LONGNE~1.WAD", "SHORT.WAD"), 0);
  EXPECT_EQ(HostNameOf("short.wad"), "SHORT.WAD");
  EXPECT_EQ(dos::FileOpenRead(file, "LONGNE~1.WAD"), dos::ErrFileNotFound);
  dos::ResetDriveTable();
}

}  // namespace
