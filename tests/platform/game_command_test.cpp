// What a host command runs in the folder it runs in: host.ini's as it is;
// the engine discovery found with the IWAD of its game from that folder, else
// the one found at the start, else nothing but a message naming the IWAD.
#include "platform/host/game_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host_config.h"
#include "support/harness.h"
#include "support/pwad_builder.h"

namespace {

namespace fs = std::filesystem;

// The map names tell the games apart: E1M1 and E2M1 for DOOM, MAP01 for DOOM II.
const std::string Doom = test::MakeIwad({{"E1M1", ""}, {"E2M1", ""}});
const std::string Doom2 = test::MakeIwad({{"MAP01", ""}});

// No host.ini command is set here, so the command is built from the discovered engine and the
// first IWAD that fits: the folder's, then the one found at the start.
TEST(GameCommand, AFoundEngineTakesItsGamesIwadFromTheFolderElseTheFoundOneElseRefuses) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const std::string*>> folder;  // files the folder holds
    const char* foundDoom;   // IWAD found at the start for `doom`
    const char* foundDoom2;  // and for `doom2`
    const char* iwad;        // "-iwad" of `doom`, relative to the folder; null: it refuses
    const char* refusal;     // then a line of its message
  };
  // With Doom.wad in the folder, /found/freedoom1.wad is passed over. With only freedoom2.wad
  // there, `doom` falls back to the found IWAD, or refuses if that is empty.
  const Case cases[] = {
      {"TheFoldersOwn", {{"Doom.wad", &Doom}}, "/found/freedoom1.wad", "", "Doom.wad", nullptr},
      {"ALinkIsFollowed",
       {{"DOOM.WAD@", &Doom}},
       "/found/freedoom1.wad",
       "",
       "target.wad",
       nullptr},
      {"TheOtherGamesIwadIsNoneOfIts",
       {{"freedoom2.wad", &Doom2}},
       "/found/freedoom1.wad",
       "",
       "/found/freedoom1.wad",
       nullptr},
      {"NoneAndTheOtherGameIsThere",
       {{"freedoom2.wad", &Doom2}},
       "",
       "",
       nullptr,
       "Type quarvel /C to set up DOOM II, whose IWAD it found."},
      {"NoneOfEither", {}, "", "", nullptr, "quarvel --help tells where it looks for IWADs."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    const test::TempDir dir;
    for (const auto& [name, bytes] : c.folder) {
      std::string file = name;
      // A trailing "@" marks a link: the bytes go to target.wad and the name without "@" points to
      // it. The expected argument is then target.wad, the resolved path, not DOOM.WAD.
      if (file.ends_with("@")) {
        file.pop_back();
        dir.Write("target.wad", *bytes);
        fs::create_symlink(dir.Path() / "target.wad", dir.Path() / file);
      } else {
        dir.Write(file, *bytes);
      }
    }
    // Both games get the same engine, so only the IWADs decide the outcome; an empty IWAD means
    // that none was found.
    dos::SetFoundGameCommand("doom", {"/games/engine", false, c.foundDoom});
    dos::SetFoundGameCommand("doom2", {"/games/engine", true, c.foundDoom2});
    const auto command = dos::HostCommandIn("doom", dir.Path().string());
    ASSERT_TRUE(command.has_value());
    // A refusal is still a command: the optional has a value, but argv is empty and refusal holds
    // the message lines.
    if (c.iwad == nullptr) {
      EXPECT_TRUE(command->argv.empty());
      // The size is asserted first because the lines below index into the message.
      ASSERT_EQ(command->refusal.size(), 3U);
      EXPECT_EQ(command->refusal[0],
                "Quarvel found no IWAD of DOOM (DOOM.WAD, freedoom1.wad, ...):");
      EXPECT_EQ(command->refusal[2], c.refusal);
      continue;
    }
    const std::string iwad = c.iwad;
    // An absolute IWAD is expected unchanged; a relative one is joined to the temporary folder.
    const std::string expected = iwad.front() == '/' ? iwad : (dir.Path() / iwad).string();
    EXPECT_EQ(command->argv, (std::vector<std::string>{"/games/engine", "-iwad", expected}));
    EXPECT_TRUE(command->refusal.empty());
  }
}

// A known engine without "-iwad" gets the option right after the program, ahead of its other
// arguments. The option is recognised in any case, and a program that isn't known runs unchanged.
// The engine is known by its file name even with a path: /usr/games/woof refuses when there is no
// IWAD.
TEST(GameCommand, HostIniIsTheWordButAKnownEngineIsToldItsGamesIwad) {
  struct Case {
    const char* name;
    std::vector<std::string> command;  // host.ini's `doom2 =`
    const char* found;                 // DOOM II's IWAD found at the start
    std::vector<std::string> argv;     // empty: it refuses
  };
  const Case cases[] = {
      {"AKnownEngine",
       {"crispy-doom", "-nomusic"},
       "/found/freedoom2.wad",
       {"crispy-doom", "-iwad", "/found/freedoom2.wad", "-nomusic"}},
      {"ItNamesItsIwad",
       {"crispy-doom", "-IWAD", "mine.wad"},
       "/found/freedoom2.wad",
       {"crispy-doom", "-IWAD", "mine.wad"}},
      {"APlayersProgram", {"/home/me/mydoom"}, "/found/freedoom2.wad", {"/home/me/mydoom"}},
      {"AKnownEngineWithoutAnIwad", {"/usr/games/woof"}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetAll();
    dos::HostConfig config;
    config.commands["doom2"] = c.command;
    dos::SetHostConfig(config);
    // The engine is left empty because the program comes from host.ini; discovery supplies only
    // the IWAD.
    dos::SetFoundGameCommand("doom2", {"", true, c.found});
    // The folder stays empty, so the IWAD can come only from the one found at the start.
    const test::TempDir dir;
    const auto command = dos::HostCommandIn("doom2", dir.Path().string());
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->argv, c.argv);
    if (c.argv.empty()) {
      ASSERT_FALSE(command->refusal.empty());
      EXPECT_EQ(command->refusal[0],
                "Quarvel found no IWAD of DOOM II (DOOM2.WAD, freedoom2.wad, ...):");
    }
  }
  // The host configuration outlives the test, so it is reset for those that follow.
  dos::ResetHostConfig();
}

TEST(GameCommand, HostIniIsTheWordAndAKeyOfNoCommandHasNone) {
  test::ResetAll();
  dos::HostConfig config;
  config.commands["doom"] = {"crispy-doom", "-iwad", "mine.wad"};
  dos::SetHostConfig(config);
  dos::SetFoundGameCommand("doom", {"/games/engine", false, "/found/freedoom1.wad"});
  const test::TempDir dir;
  // The folder's IWAD and the found one are both on offer, and neither may displace the "mine.wad"
  // named in host.ini.
  dir.Write("DOOM.WAD", Doom);
  const auto command = dos::HostCommandIn("doom", dir.Path().string());
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(command->argv, (std::vector<std::string>{"crispy-doom", "-iwad", "mine.wad"}));
  // doom2 is neither configured nor discovered, so there is no command at all, which differs from
  // a command that refuses.
  EXPECT_FALSE(dos::HostCommandIn("doom2", dir.Path().string()).has_value());
  dos::ResetHostConfig();
}

}  // namespace
