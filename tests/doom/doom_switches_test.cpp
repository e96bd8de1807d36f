// DOOM's switches read back from command lines as the launch output writes
// them, and the game a command line is for.
#include "doom/doom_switches.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "-warp(2) -skill(1) x(0)": each switch or word with the count of its values.
std::string Read(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  std::string out;
  for (const SwitchWords& item : ReadDoomSwitches(words)) {
    out += (out.empty() ? "" : " ") + words[item.At] +
           (item.Switch == DoomSwitch::None ? "" : "(" + std::to_string(item.Values) + ")");
  }
  return out;
}

TEST(DoomSwitches, EachSwitchTakesItsValues) {
  const struct {
    const char* line;
    const char* read;
  } cases[] = {
      {"-file C:\\A.WAD C:\\B.WAD -warp 1 3 -skill 4", "-file(2) -warp(2) -skill(1)"},
      {"-warp 15 -com2 -deathmatch -altdeath -timer 20",
       "-warp(1) -com2(0) -deathmatch(0) "
       "-altdeath(0) -timer(1)"},
      {"-port 3 -nodes 4 -episode 2 -respawn -fast -turbo 150",
       "-port(1) -nodes(1) -episode(1) -respawn(0) -fast(0) -turbo(1)"},
      {"-DIAL *70,10.0.0.5 -Answer -LOADGAME 2 -nomonsters -devparm",
       "-DIAL(1) -Answer(0) -LOADGAME(1) -nomonsters(0) -devparm(0)"},
      // A value is the next word whatever it holds; a missing one is missing.
      {"-port -nodes 2 -dial", "-port(1) 2 -dial(0)"},
      {"-warp x 3 -file -nosound extra", "-warp(0) x 3 -file(0) -nosound extra"},
      {"-comx -com -com10", "-comx(0) -com -com10"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.line), c.read) << c.line;
}

TEST(DoomSwitches, TheCommandLineTellsItsGameUnlessItLoadsASavedGame) {
  const struct {
    const char* line;
    std::optional<GameMission> mission;
  } cases[] = {
      {"-episode 1 -skill 4", GameMission::Doom},
      {"-warp 2 5 -port 0 -nodes 2", GameMission::Doom},
      {"-file C:\\E1.WAD -warp 1 3 -loadgame 2", std::nullopt},
      {"-warp 15 -com2 -skill 4", GameMission::Doom2},
      {"-port 0 -nodes 2 -skill 3", GameMission::Doom2},
      {"-warp 7 -episode 2", GameMission::Doom2},
      {"-com1 -loadgame 2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MissionOfSwitches(Words(c.line)), c.mission) << c.line;
}

}  // namespace
