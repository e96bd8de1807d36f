// The install wizard through start-up's real path, over real directories,
// with QUARVEL.CFG read back byte by byte at its offsets.

#include "setup/install_wizard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/bios/video.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/terminal/headless_backend.h"
#include "setup/title_picture_state.h"
#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/pcx_fixture.h"
#include "ui/color_presets.h"

namespace {

// One answer of the wizard, as keys.
struct Step {
  enum Kind { Pick, Say, Press } kind;
  int downs = 0;     // Pick: Down presses before Enter
  std::string text;  // Say: typed before Enter; Press: characters typed as they are
  bool esc = false;  // Press: an Esc instead
};
// The Down presses count from the item the list opens on, not from the top. Over a COM2
// configuration, Pick(1) on the COM port question gives COM3.
Step Pick(int downs = 0) { return {Step::Pick, downs, {}}; }
// Typed text goes after what the field already offers: "1" typed over an offered "0x4C" gives
// "0x4C1". Without text, Enter accepts the offer as it stands.
Step Say(std::string text = {}) { return {Step::Say, 0, std::move(text)}; }
Step Press(std::string chars) { return {Step::Press, 0, std::move(chars)}; }
// The text stays empty, so TypeSteps sends the Esc and nothing after it.
Step Escape() { return {Step::Press, 0, {}, true}; }
// "@" in a text stands for the test directory's DOS path.
std::string Here(const std::string& text, const std::string& dir) {
  std::string out;
  // The replacement works on single characters, so "@\GAME" becomes the directory's path followed
  // by "\GAME". A text meant to hold a real '@' cannot pass through here.
  for (char c : text) out += c == '@' ? dir : std::string(1, c);
  return out;
}

// Queues the whole script before the program starts, so the steps must match the questions in
// number and order. One step too many or too few shifts the answers that follow it.
void TypeSteps(const std::vector<Step>& steps, const std::string& dir) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Pick:
        for (int i = 0; i < step.downs; ++i) test::Type({test::Down});
        test::Type({test::Enter});
        break;
      case Step::Say:
        test::TypeText(Here(step.text, dir));
        test::Type({test::Enter});
        break;
      case Step::Press:
        if (step.esc) test::Type({test::Esc});
        // No Enter follows, and '@' is not replaced here, unlike in Say.
        test::TypeText(step.text);
        break;
    }
  }
}

// The questions after the network ones, answered as they open, and the end.
const std::vector<Step> FromWadDir = {
    Say(), Say(), Pick(), Press("d"), Escape() /* phone book */, Press("x")};
// The first list is taken by value, so extending it leaves shared lists such as FromWadDir
// unchanged. AllDefaults is built with this at start-up and reads FromWadDir, which therefore has
// to be defined above it.
std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}
// DOOM.EXE and a full WAD here, every answer as the lists open (modem).
const std::vector<Step> AllDefaults = Then({Pick(), Pick(), Pick(), Pick()}, FromWadDir);

// What a record holds, field by field.
struct Record {
  // The defaults in this struct are what a first install stores when each offer is accepted with
  // DOOM.EXE and DOOM.WAD present. Cases name only the fields that differ, and designated
  // initialisers must keep the order of declaration.
  std::uint8_t network = 1;
  // The number of the port, 0 if the question was left with Esc, and 5 when the network type is
  // IPX or "never".
  std::uint8_t com = 1;
  // Expected empty after a modem install even over a configuration that held "0x4C"; the text
  // survives for the network types that ask for it, 3 and 4.
  std::string ipx = "";
  // 2 is "always add *70". 3 is stored when the question is not asked, as for a null modem or IPX.
  std::uint8_t callWaiting = 1;
  std::string wadDir = "@";
  std::string doomDir = "@";
  // 2 is v1.2 and 3 is v1.666; 0 is an answer left with Esc. DOOM II skips the question and stores
  // 3, even over a configuration that held 2.
  std::int16_t version = 3;
  std::uint8_t fullEpisodes = 1;
  // 1 loads once and 2 reloads, which decides the form of doomrun.bat at a later start.
  std::uint8_t reload = 1;
  std::string dehDir = "";
  std::uint16_t drivesLow = 0x0004;  // the default drive table: C: only
  // The low word covers A: to P:, so Q: is bit 0 of this one.
  std::uint16_t drivesHigh = 0;
  std::array<std::uint8_t, 9> colors = ColorPresets[0];
  std::uint8_t isDoom2 = 0;
};

std::uint8_t ByteAt(const std::string& cfg, std::size_t at) {
  // Without the cast a byte above 0x7F could come out negative where char is signed, and WordAt
  // would then spread its sign bits into the high byte.
  return static_cast<std::uint8_t>(cfg[at]);
}
std::uint16_t WordAt(const std::string& cfg, std::size_t at) {
  // The low byte comes first, so the bytes 04 00 read as 0x0004.
  return static_cast<std::uint16_t>(ByteAt(cfg, at) | ByteAt(cfg, at + 1) << 8);
}

void ExpectRecord(const std::string& cfg, const Record& r, const std::string& dir) {
  // The last field read is the byte at 557, so a shorter file must stop the checks here. ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(cfg.size(), 558U);
  EXPECT_EQ(ByteAt(cfg, 0), r.network) << "NetworkType";
  EXPECT_EQ(ByteAt(cfg, 1), r.com) << "ComPort";
  EXPECT_EQ(test::TextAt(cfg, 2), r.ipx) << "IpxPort";
  EXPECT_EQ(ByteAt(cfg, 23), r.callWaiting) << "CallWaiting";
  // Both directories may hold "@", which is expanded only now because the test directory's path is
  // not known when the case tables are written.
  EXPECT_EQ(test::TextAt(cfg, 24), Here(r.wadDir, dir)) << "WadDir";
  EXPECT_EQ(test::TextAt(cfg, 448), Here(r.doomDir, dir)) << "DoomDir";
  EXPECT_EQ(static_cast<std::int16_t>(WordAt(cfg, 494)), r.version) << "DoomVersion";
  EXPECT_EQ(ByteAt(cfg, 496), r.fullEpisodes) << "HasFullEpisodes";
  EXPECT_EQ(ByteAt(cfg, 497), r.reload) << "ReloadMode";
  EXPECT_EQ(test::TextAt(cfg, 498), r.dehDir) << "DehDir";
  EXPECT_EQ(WordAt(cfg, 544), r.drivesLow) << "DriveMask low";
  EXPECT_EQ(WordAt(cfg, 546), r.drivesHigh) << "DriveMask high";
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(ByteAt(cfg, 548 + k), r.colors[k]) << "colour slot " << k + 1;
  }
  EXPECT_EQ(ByteAt(cfg, 557), r.isDoom2) << "IsDoom2";
}

// The selected item: the one on the row of the glow (slot 7 of the default
// scheme), which starts three columns right of the frame.
std::string SelectedItem(std::size_t length) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // 0x2F is white on green. The scan runs from the top left and stops at the first such cell,
      // so it suits a screen where nothing above the selected item has that colour.
      if (test::Attr(column, row) != 0x2F) continue;
      const std::size_t frame = test::Row(row).find('\xB3');
      if (frame == std::string::npos) return "(no frame)";
      // find counts from 0 and screen columns from 1, so the frame stands in column frame + 1 and
      // the item, three further right, in frame + 4.
      return test::Text(static_cast<int>(frame) + 4, row, static_cast<int>(length));
    }
  }
  return "(none)";
}

class InstallWizardTest : public ::testing::Test {
 protected:
  // Fresh machine and an empty directory, so table cases can call it again.
  void SetUp() override {
    // gtest calls this once before a test, but the directory lives as long as the fixture. A loop
    // over cases has to call it again, or files of one case would steer the wizard in the next.
    test::ResetAll();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      std::filesystem::remove_all(entry.path());
    }
  }

  void Files(const std::vector<std::string>& names) const {
    // The content is a filler, since these tests turn on which names exist. A name may hold a
    // folder, as in "GAME/DOOM.WAD".
    for (const std::string& name : names) dir.Write(name, "x");
  }
  // Starts the program here with these arguments and keys; the program lives here too.
  int Start(const std::vector<std::string>& args, const std::vector<Step>& steps) {
    TypeSteps(steps, dir.Dos());
    // The result is the program's exit code, or HeadlessScriptEnded when it still wants a key
    // after the script has run out. Tests use the latter to stop at a question and look at the
    // screen.
    return test::RunQuarvel(args);
  }
  // The program creates its files under lower-case host names; a test's own stay upper case.
  [[nodiscard]] bool HasCfg() const {
    return dir.Exists("quarvel.cfg") || dir.Exists("QUARVEL.CFG");
  }
  [[nodiscard]] std::string Cfg() const {
    // A configuration the test wrote keeps its upper-case name when the program rewrites it, so
    // both spellings have to be tried.
    return dir.Read(dir.Exists("quarvel.cfg") ? "quarvel.cfg" : "QUARVEL.CFG");
  }

  test::TempDir dir;
};

// A configuration from an earlier install, to run /C over.
std::string EarlierConfig() {
  // The changed fields differ from what a first install stores, so a test can tell a kept answer
  // from a fresh default.
  std::string cfg = test::ValidConfig();  // modem, COM1, never *70, C:\WADS, C:\DOOM
  test::PutByte(cfg, 1, 2);               // COM2
  test::PutText(cfg, 2, "0x4C");
  test::PutByte(cfg, 23, 2);  // always *70
  test::PutText(cfg, 498, "C:\\DEH");
  test::PutWord(cfg, 494, 2);  // v1.2
  return cfg;
}

TEST_F(InstallWizardTest, FullInstalls) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::optional<std::string> config;  // run with /C over it; none: a first start
    std::vector<Step> steps;
    Record expected;
  };
  std::string doom2Config = EarlierConfig();
  test::PutByte(doom2Config, 557, 1);
  // The steps show which questions are asked. With DOOM.EXE here they run version, network, COM
  // port, call waiting, WAD directory, DEH directory, reload, colours, phone book, closing key.
  // DOOM II drops the version, shareware drops the DEH directory, and a missing DOOM.EXE puts its
  // directory first.
  const Case cases[] = {
      {"first install takes every offered answer",
       {"DOOM.EXE", "DOOM.WAD"},
       std::nullopt,
       AllDefaults,
       {}},
      {"DOOM2.EXE only: no version question",
       {"doom2.exe", "doom2.wad"},
       EarlierConfig(),
       Then({Pick(), Pick(), Pick()}, FromWadDir),
       {.com = 2, .callWaiting = 2, .wadDir = "C:\\WADS", .dehDir = "C:\\DEH", .isDoom2 = 1}},
      {"DOOM.EXE after a DOOM II configuration stays DOOM II",
       {"DOOM.EXE", "DOOM.WAD"},
       doom2Config,
       Then({Pick(), Pick(), Pick()}, FromWadDir),
       {.com = 2, .callWaiting = 2, .wadDir = "C:\\WADS", .dehDir = "C:\\DEH", .isDoom2 = 1}},
      {"DOOM1.WAD here: shareware, no DEH question, DehDir kept",
       {"DOOM.EXE", "DOOM1.WAD"},
       EarlierConfig(),
       {Pick(1), Pick(), Pick(), Pick(), Say(), Pick(), Press("d"), Escape(), Press("x")},
       {.com = 2, .callWaiting = 2, .wadDir = "C:\\WADS", .fullEpisodes = 0, .dehDir = "C:\\DEH"}},
      {"DOOM1.WAD in a typed DOOM directory, its backslash dropped",
       {"GAME/DOOM1.WAD"},
       std::nullopt,
       {Say("@\\GAME\\"), Pick(), Pick(), Pick(), Pick(), Say(), Pick(), Press("d"), Escape(),
        Press("x")},
       {.wadDir = "@\\GAME", .doomDir = "@\\GAME", .fullEpisodes = 0}},
      {"DOOM.WAD beside DOOM.EXE wins over DOOM1.WAD here",
       {"DOOM1.WAD", "GAME/DOOM.WAD"},
       std::nullopt,
       Then({Say("@\\GAME"), Pick(), Pick(), Pick(), Pick()}, FromWadDir),
       {.wadDir = "@\\GAME", .doomDir = "@\\GAME"}},
      {"WAD directory keeps its backslash, DEH directory loses it",
       {"DOOM.EXE", "DOOM.WAD"},
       std::nullopt,
       {Pick(), Pick(), Pick(), Pick(), Say("\\"), Say("C:\\DEH\\"), Pick(1), Press("d"), Escape(),
        Press("x")},
       {.wadDir = "@\\", .reload = 2, .dehDir = "C:\\DEH"}},
      {"colour step: P shows preset 6, D keeps it",
       {"DOOM.EXE", "DOOM.WAD", "QUARVEL.CLR"},
       std::nullopt,
       {Pick(), Pick(), Pick(), Pick(), Say(), Say(), Pick(), Press("pd"), Escape(), Press("x")},
       {.colors = ColorPresets[5]}},
      {"answers left with Esc are stored as 0",
       {"DOOM.EXE", "DOOM.WAD"},
       std::nullopt,
       {Escape(), Pick(), Escape(), Pick(), Say(), Say(), Escape(), Press("d"), Escape(),
        Press("x")},
       {.com = 0, .version = 0, .reload = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the files are written, as it empties the directory.
    SetUp();
    Files(c.files);
    dir.Write("DOOMTMP.BAT", "@echo off\r\n");
    if (c.config) dir.Write("QUARVEL.CFG", *c.config);
    // 200 is the code that sends doomrun.bat to its END label, so a finished install does not go
    // on to doomtmp.bat.
    EXPECT_EQ(
        Start(c.config ? std::vector<std::string>{"/C"} : std::vector<std::string>{}, c.steps), 200)
        << test::Screen();
    // A key left over would mean that a question the case expects was not asked.
    EXPECT_EQ(dos::ScriptKeysLeft(), 0);
    ExpectRecord(Cfg(), c.expected, dir.Dos());
    EXPECT_FALSE(dir.Exists("DOOMTMP.BAT"));
    EXPECT_FALSE(dir.Exists("QUARVEL.CLR"));
  }
}

// Mends: a blank DOOM directory is the current one; a folder typed without
// its drive or in the host's form is stored as its full DOS path, for the
// DOOM, WAD and DEH directories; DOOM2.WAD as the only game WAD is DOOM II.
TEST_F(InstallWizardTest, FoldersAreStoredAsFullPathsAndDoom2WadAloneIsDoomTwo) {
  // With the three directories blank the fields open empty, so typed text is not added to an older
  // path. This is also why a WAD directory left blank stays blank here, where a first install
  // would offer the DOOM directory.
  std::string blankDirs = EarlierConfig();  // v1.2, modem on COM2, *70 always
  test::PutText(blankDirs, 24, "");
  test::PutText(blankDirs, 448, "");
  test::PutText(blankDirs, 498, "");
  const std::vector<Step> modemQuestions = {Pick(), Pick(), Pick()};
  const struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<Step> steps;
    Record expected;
  } cases[] = {
      {"blank: the current directory",
       {"DOOM.WAD"},
       Then({Say(), Pick()},
            Then(modemQuestions, {Say(), Say(), Pick(), Press("d"), Escape(), Press("x")})),
       {.com = 2, .callWaiting = 2, .wadDir = "", .version = 2}},
      {"host forms: ~/doom, ./pwads and ..",
       {"home/doom/DOOM.WAD"},
       Then({Say("~/doom"), Pick()}, Then(modemQuestions, {Say("./pwads"), Say(".."), Pick(),
                                                           Press("d"), Escape(), Press("x")})),
       {.com = 2,
        .callWaiting = 2,
        .wadDir = "@\\PWADS",
        .doomDir = "@\\HOME\\DOOM",
        .version = 2,
        .dehDir = "C:\\TMP"}},
      {"DOS forms without a drive: a name and a path from the root",
       {"game/DOOM.WAD"},
       Then({Say("game"), Pick()}, Then(modemQuestions, {Say("..\\WADS"), Say("\\DEH"), Pick(),
                                                         Press("d"), Escape(), Press("x")})),
       {.com = 2,
        .callWaiting = 2,
        .wadDir = "C:\\TMP\\WADS",
        .doomDir = "@\\GAME",
        .version = 2,
        .dehDir = "C:\\DEH"}},
      {"DOOM2.WAD the only game WAD: DOOM II, no version question",
       {"DOOM.EXE", "DOOM2.WAD"},
       Then(modemQuestions, {Say(), Say(), Pick(), Press("d"), Escape(), Press("x")}),
       {.com = 2, .callWaiting = 2, .wadDir = "", .isDoom2 = 1}},
  };
  const char* home = std::getenv("HOME");
  // Copied before the loop, because setenv may invalidate the pointer that getenv returned.
  const std::string oldHome = home != nullptr ? home : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Files(c.files);
    setenv("HOME", (dir.Path() / "home").c_str(), 1);
    dir.Write("QUARVEL.CFG", blankDirs);
    EXPECT_EQ(Start({"/C"}, c.steps), 200) << test::Screen();
    EXPECT_EQ(dos::ScriptKeysLeft(), 0);
    ExpectRecord(Cfg(), c.expected, dir.Dos());
  }
  // HOME belongs to the whole test process, so later tests would otherwise see this test's
  // directory.
  setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(InstallWizardTest, NetworkTypeAndItsQuestions) {
  // Over a configuration with COM2, IPX port 0x4C and always *70.
  struct Case {
    const char* name;
    std::vector<Step> network;  // from the network question to the reload question
    bool phoneBook;
    Record expected;
  };
  // The list opens on the modem, type 1, so Pick(3) reaches type 4. That type asks for the COM
  // port, the IPX port and call waiting in turn: two Downs from COM2 give 4, and the other two
  // answers are kept.
  const Case cases[] = {
      {"1 modem", {Pick(0), Pick(0), Pick(2)}, true, {.network = 1, .com = 2, .callWaiting = 1}},
      {"2 null modem", {Pick(1), Pick(1)}, false, {.network = 2, .com = 3, .callWaiting = 3}},
      {"3 IPX",
       {Pick(2), Say("1")},
       false,
       {.network = 3, .com = 5, .ipx = "0x4C1", .callWaiting = 3}},
      {"4 ask each time",
       {Pick(3), Pick(2), Say(), Pick(0)},
       true,
       {.network = 4, .com = 4, .ipx = "0x4C", .callWaiting = 2}},
      {"5 never", {Pick(4)}, false, {.network = 5, .com = 5, .callWaiting = 3}},
      {"Esc: 0", {Escape(), Pick(0)}, false, {.network = 0, .com = 2, .callWaiting = 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Files({"DOOM.EXE", "DOOM.WAD"});
    dir.Write("QUARVEL.CFG", EarlierConfig());
    // The first Pick answers the version question and keeps v1.2, which is why 2 is expected below
    // for each case.
    std::vector<Step> steps = Then({Pick()}, c.network);
    steps = Then(steps, {Say(), Say(), Pick(), Press("d")});
    // The phone book editor: entry 1 gets a name and a number, then Esc.
    if (c.phoneBook) steps = Then(steps, {Pick(), Say("BOB"), Say("5551234"), Escape()});
    steps.push_back(Press("x"));
    EXPECT_EQ(Start({"/C"}, steps), 200) << test::Screen();
    EXPECT_EQ(dos::ScriptKeysLeft(), 0);
    // The directories and the version do not depend on the network type, so they are filled in
    // here and not in the table.
    Record expected = c.expected;
    expected.wadDir = "C:\\WADS";
    expected.dehDir = "C:\\DEH";
    expected.version = 2;
    const std::string cfg = Cfg();
    ExpectRecord(cfg, expected, dir.Dos());
    // The first phone book entry has its name at 259 and its number at 70. Both stay empty for the
    // types that skip the phone book.
    EXPECT_EQ(test::TextAt(cfg, 259), c.phoneBook ? "BOB" : "");
    EXPECT_EQ(test::TextAt(cfg, 70), c.phoneBook ? "5551234" : "");

    // A network type of 0 is refused at the next start: the wizard runs again.
    test::ResetAll();  // the record and the files stay
    // No keys are queued, so both outcomes end with the same code; the screen tells whether the
    // wizard opened.
    EXPECT_EQ(test::RunQuarvel({"STARTUP"}), dos::HeadlessScriptEnded);
    EXPECT_EQ(test::ScreenShows("What version of DOOM are you using?"), c.expected.network == 0)
        << test::Screen();
  }
}

TEST_F(InstallWizardTest, PickListsOpenOnTheCurrentAnswer) {
  std::string earlier = EarlierConfig();
  // Type 4 asks for the IPX port as well, which accounts for the Say() before the call waiting
  // question in the last case.
  test::PutByte(earlier, 0, 4);  // ask each time
  struct Case {
    const char* name;
    bool reinstall;           // /C over the earlier configuration
    std::vector<Step> steps;  // answered before the question looked at
    std::string heading;
    std::string selected;
  };
  // The steps stop just before the question of interest. The script then runs out with that list
  // still on the screen, and its glow shows the answer it opened on.
  const Case cases[] = {
      {"version, first install", false, {}, "What version of DOOM are you using?", "Doom v1.666"},
      {"network, first install",
       false,
       {Pick()},
       "What network type in Doom do you use, when you do?",
       "I always use a Modem."},
      {"COM port, first install", false, {Pick(), Pick()}, "What COM port", "I always use COM1."},
      {"reload, first install",
       false,
       {Pick(), Pick(), Pick(), Pick(), Say(), Say()},
       "re-load itself",
       "No, only make Quarvel load once."},
      {"version, /C", true, {}, "What version", "Doom v1.2"},
      {"network, /C", true, {Pick()}, "What network type", "I change every once in a while"},
      {"COM port, /C", true, {Pick(), Pick()}, "What COM port", "I always use COM2."},
      {"call waiting, /C",
       true,
       {Pick(), Pick(), Pick(), Say()},
       "to disable call waiting?",
       "Yes, always add *70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Files({"DOOM.EXE", "DOOM.WAD"});
    if (c.reinstall) dir.Write("QUARVEL.CFG", earlier);
    EXPECT_EQ(
        Start(c.reinstall ? std::vector<std::string>{"/C"} : std::vector<std::string>{}, c.steps),
        dos::HeadlessScriptEnded);
    EXPECT_TRUE(test::ScreenShows(c.heading)) << test::Screen();
    // Only as many characters are read as the expected text has, so a longer item matches by its
    // beginning.
    EXPECT_EQ(SelectedItem(c.selected.size()), c.selected) << test::Screen();
  }
}

TEST_F(InstallWizardTest, InputScreens) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<Step> steps;
    std::string question;
    std::string note;
    std::string label;
    std::string field;  // "@" the test directory
  };
  // Here the steps lead up to an input field and leave it untouched, so the field shows what the
  // wizard offers.
  const Case cases[] = {
      {"DOOM directory", {}, {}, "Where is DOOM.EXE located?", "", "Path of DOOM.EXE", ""},
      {"external WADs offer the DOOM directory",
       {"DOOM.EXE", "DOOM.WAD"},
       {Pick(), Pick(), Pick(), Pick()},
       "Where do you keep your External WADS?",
       "NOTE: Keep it blank if you do not use external wads",
       "Default WADS Dir",
       "@"},
      {"IPX port",
       {"DOOM.EXE", "DOOM.WAD"},
       {Pick(), Pick(2)},
       "What is your default IPX port Setting?",
       "NOTE: Keep it blank to have Quarvel prompt you each time.",
       "Default IPX Port",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Files(c.files);
    EXPECT_EQ(Start({}, c.steps), dos::HeadlessScriptEnded);
    // The banner: light red on black text over a blue screen.
    EXPECT_EQ(test::Text(2, 2, 73),
              "You are now installing Quarvel. Quarvel will give you a series of choices");
    EXPECT_EQ(test::Text(2, 5, 37), "deleting QUARVEL.* and re-installing.");
    EXPECT_EQ(test::Attr(2, 3), 0x0C);
    EXPECT_EQ(test::Attr(1, 1), 0x1C);
    // Question and note centred in white on blue on rows 8 and 16.
    const int questionAt = (79 - static_cast<int>(c.question.size())) / 2;
    // Centring rounds down: "Where is DOOM.EXE located?" has 26 characters, and (79 - 26) / 2 puts
    // it at column 26.
    EXPECT_EQ(test::Text(questionAt, 8, static_cast<int>(c.question.size())), c.question);
    EXPECT_EQ(test::Attr(questionAt, 8), 0x1F);
    if (c.note.empty()) {
      // A question without a note must leave the whole row blank, not merely lack the text.
      EXPECT_EQ(test::Row(16), std::string(80, ' '));
    } else {
      const int noteAt = (79 - static_cast<int>(c.note.size())) / 2;
      EXPECT_EQ(test::Text(noteAt, 16, static_cast<int>(c.note.size())), c.note);
    }
    // White on green box, white on black frame corners at columns 15 and 65.
    EXPECT_EQ(test::Attr(16, 11), 0x2F);
    EXPECT_EQ(test::Attr(64, 13), 0x2F);
    // 0xDA and 0xD9 are the top left and bottom right corners of a single-line frame in the DOS
    // character set.
    EXPECT_EQ(test::Text(15, 10, 1), "\xDA");
    EXPECT_EQ(test::Text(65, 14, 1), "\xD9");
    EXPECT_EQ(test::Attr(15, 10), 0x0F);
    // The editor's label at (22, 12), its field of 22 after the colon.
    EXPECT_EQ(test::Text(22, 12, static_cast<int>(c.label.size()) + 1), c.label + ":");
    // The extra 1 is the colon: "Path of DOOM.EXE" has 16 characters, so its field starts at
    // column 39.
    const int fieldAt = 22 + static_cast<int>(c.label.size()) + 1;
    std::string field = Here(c.field, dir.Dos());
    // Pads a short path with blanks, which also shows that the rest of the field is empty, and
    // cuts a long one to the 22 columns on view.
    field.resize(22, ' ');
    EXPECT_EQ(test::Text(fieldAt, 12, 22), field);
  }
}

TEST_F(InstallWizardTest, NoGameWadEndsWithoutWriting) {
  for (const bool reinstall : {false, true}) {
    SCOPED_TRACE(reinstall ? "/C" : "first start");
    SetUp();
    Files({"DOOM.EXE", "DOOM.CFG"});
    if (reinstall) dir.Write("QUARVEL.CFG", EarlierConfig());
    // A key other than Enter does not end the wait.
    EXPECT_EQ(Start(reinstall ? std::vector<std::string>{"/C"} : std::vector<std::string>{},
                    {Press("x"), Say()}),
              200);
    // Had the 'x' ended the wait, the Enter after it would still be in the script.
    EXPECT_EQ(dos::ScriptKeysLeft(), 0);
    const std::string message =
        "Quarvel can not find DOOM.WAD or DOOM1.WAD in the path of DOOM.EXE";
    EXPECT_EQ(test::Row(1), message + std::string(80 - message.size(), ' '));
    // A first start must leave no configuration behind, and a reinstall must leave the earlier
    // one, compared in full below.
    EXPECT_EQ(HasCfg(), reinstall);
    if (reinstall) {
      EXPECT_EQ(Cfg(), EarlierConfig());
    }
  }
}

TEST_F(InstallWizardTest, OldVersionIsExplainedAndTurnedAway) {
  Files({"DOOM.EXE", "DOOM.WAD"});
  dir.Write("DOOMTMP.BAT", "@echo off\r\n");
  // Home goes to the top of the version list from wherever it opened, the first Enter takes that
  // item, and the second leaves the explanation. Step has no kind for Home, so the keys are typed
  // directly.
  test::Type({test::Home, test::Enter, test::Enter});
  EXPECT_EQ(test::RunQuarvel({}), 200);
  EXPECT_EQ(dos::ScriptKeysLeft(), 0);
  const char* lines[] = {
      "Quarvel is useless without v1.2 or higher of DOOM.",
      "v1.1 or less does not have SERSETUP.EXE (which is needed for modem play)",
      "nor does it have network error checking that v1.2+ has, so D/L the",
      "upgrade patch, called DM1_2SPT.ZIP to upgrade to v1.2",
      "",
      "If you want to by pass this auto-exit of the Quarvel install",
      "type QUARVEL /C again and this time say you have v1.2, but",
      "you should not do this unless you absolutly must.",
  };
  for (int i = 0; i < 8; ++i) {
    const std::string line = lines[i];
    // The eight lines fill rows 9 to 16. The empty one, with index 4, falls on row 13 and is
    // checked after the loop.
    const int row = 9 + i;
    const int column = (79 - static_cast<int>(line.size())) / 2;
    if (!line.empty()) {
      EXPECT_EQ(test::Text(column, row, static_cast<int>(line.size())), line) << "row " << row;
      EXPECT_EQ(test::Attr(column, row), 0x1F) << "row " << row;
    }
  }
  EXPECT_EQ(test::Row(13), std::string(80, ' '));
  // The temporary batch goes even though the install is turned away and no configuration is
  // written.
  EXPECT_FALSE(dir.Exists("DOOMTMP.BAT"));
  EXPECT_FALSE(HasCfg());
}

TEST_F(InstallWizardTest, ClosingScreenWaitsForAKey) {
  Files({"DOOM.EXE", "DOOM.WAD"});
  dir.Write("DOOMTMP.BAT", "@echo off\r\n");
  std::vector<Step> allButTheKey = AllDefaults;
  // Drops the last step, the 'x' that would answer the closing screen, so the program is still
  // waiting there when the script ends.
  allButTheKey.pop_back();
  EXPECT_EQ(Start({}, allButTheKey), dos::HeadlessScriptEnded);
  const char* lines[] = {"To reconfigure Quarvel later type QUARVEL /C",
                         "To customize the colors in Quarvel type QUARVEL /COLOR",
                         "To start Quarvel just type QUARVEL", "", "Thanks for trying Quarvel"};
  for (int i = 0; i < 5; ++i) {
    std::string line = lines[i];
    // Padded to the full width, so leftovers of an earlier screen to the right of the text would
    // show up.
    line.resize(80, ' ');
    EXPECT_EQ(test::Row(3 + i), line);
  }
  EXPECT_EQ(test::Row(2), std::string(80, ' '));
  EXPECT_EQ(Cfg().size(), 558U);  // written before the closing screen
  EXPECT_FALSE(dir.Exists("DOOMTMP.BAT"));
}

TEST_F(InstallWizardTest, DriveMaskFollowsTheDriveTable) {
  struct Case {
    const char* letters;  // mounted besides C:
    std::uint16_t low;
    std::uint16_t high;
  };
  // A: is bit 0, so A:, C: and D: give 1 + 4 + 8 = 0x000D. P: is bit 15 of the low word and X: is
  // bit 7 of the high one. Y: and Z: are mounted too but leave no bit, so the mask ends at X:.
  for (const Case& c : {Case{"AD", 0x000D, 0}, Case{"Q", 0x0004, 0x0001},
                        Case{"PXYZ", 0x8004, 0x0080}, Case{"", 0x0004, 0}}) {
    SCOPED_TRACE(c.letters);
    SetUp();
    for (const char* letter = c.letters; *letter != '\0'; ++letter) {
      // Must follow SetUp, which puts the drive table back to C: alone. The letters share one host
      // directory, since only their presence counts.
      dos::MountDrive(*letter, dir.Path().string());
    }
    Files({"DOOM.EXE", "DOOM.WAD"});
    EXPECT_EQ(Start({}, AllDefaults), 200);
    const std::string cfg = Cfg();
    ASSERT_EQ(cfg.size(), 558U);
    EXPECT_EQ(WordAt(cfg, 544), c.low);
    EXPECT_EQ(WordAt(cfg, 546), c.high);
  }
  // Bits of drives that are gone are cleared.
  dos::ResetDriveTable();
  // Starting with all bits set shows that the probe clears bits as well as setting them.
  Settings.DriveMask = {0xFFFF, 0xFFFF};
  ProbeDrives();
  EXPECT_EQ(Settings.DriveMask[0], 0x0004);
  EXPECT_EQ(Settings.DriveMask[1], 0);
}

TEST_F(InstallWizardTest, TitlePictureComesFirstAndTextModeReturns) {
  // PCX limits are inclusive, so xMax 3 and yMax 1 make a picture of 4 by 2 pixels, eight bytes in
  // all, matching the 8 passed to Runs.
  test::PcxFields f;
  f.version = 0;
  f.xMax = 3;
  f.yMax = 1;
  f.bytesPerLine = 4;
  Files({"DOOM.EXE", "DOOM.WAD"});
  dir.Write("QUARVEL.PCX", test::PcxFile(f, test::Runs(8, 7)));
  // Esc goes to the picture; had it reached the version question, the network one would show.
  EXPECT_EQ(Start({}, {Escape()}), dos::HeadlessScriptEnded);
  EXPECT_EQ(dos::ScriptKeysLeft(), 0);
  EXPECT_TRUE(test::ScreenShows("What version of DOOM are you using?")) << test::Screen();
  // Mode 3 is the 80 by 25 colour text mode the wizard draws in.
  EXPECT_EQ(dos::BiosGetVideoMode(), 3);
  EXPECT_TRUE(TitlePicture.LineBuffer.empty());

  // A picture that cannot be shown ends the install with exit code 0, nothing written.
  SetUp();
  Files({"DOOM.EXE", "DOOM.WAD"});
  // A PCX file starts with the manufacturer byte 10, so 0 makes the header invalid while the rest
  // stays as in the first half.
  f.manufacturer = 0;
  dir.Write("QUARVEL.PCX", test::PcxFile(f, test::Runs(8, 7)));
  // The code is 0 here, not the 200 of an install that ran to its end.
  EXPECT_EQ(Start({}, AllDefaults), 0);
  EXPECT_FALSE(HasCfg());
}

TEST_F(InstallWizardTest, ColourSwitchOpensTheEditorOverTheColourFile) {
  dir.Write("QUARVEL.CFG", test::ValidConfig());
  dir.Write("QUARVEL.CLR", std::string("\x10\x17\x20\x0F\x1F", 5));
  TypeSteps({Press("nnnnnFsq")}, dir.Dos());  // five slots: N five times is slot 1 again
  EXPECT_EQ(test::RunQuarvel({"/colour"}), 0);
  EXPECT_EQ(dos::ScriptKeysLeft(), 0);
  // Only the first slot changes: F moves its foreground from 0 to 1 and keeps the background, so
  // 0x10 becomes 0x11.
  EXPECT_EQ(dir.Read("QUARVEL.CLR"), std::string("\x11\x17\x20\x0F\x1F", 5));
  // The edited colours go to the colour file; the configuration, which has colour slots of its
  // own, must stay the same byte for byte.
  EXPECT_EQ(Cfg(), test::ValidConfig());
}

}  // namespace
