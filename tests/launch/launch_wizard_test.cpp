// Whole runs of the launch wizard: the typical modem launch, the exits with
// 200, "Replay last options" and the single-step questions around them.
#include <string>

#include "launch/wizard_steps.h"
#include "output/command_line.h"
#include "platform/terminal/headless_backend.h"
#include "wizard_walk.h"

namespace wizard_test {
namespace {

using LaunchWizardTest = WizardTest;

// The answers are queued first and RunWizard consumes them in order, so each line must match the
// question open at that moment. A result of 0 means the wizard got through to the end; a script
// with too few answers gives HeadlessScriptEnded instead.
TEST_F(LaunchWizardTest, TypicalModemLaunchDialsThePhoneBookEntry) {
  SetPhoneEntry(1, "JOHN", "5551234");
  Pick(1);                    // Cooperative Play
  Pick(1);                    // Episode 1
  Pick(1);                    // Map 1
  // Enter takes the highlighted item, so the Skill of 4 expected below also checks where the
  // highlight stands. Picking item 4 outright would not show that.
  test::Type({test::Enter});  // the skill menu opens on Ultra-Violence.
  Pick(1);                    // Dial A Number
  Pick(1);                    // JOHN
  EXPECT_EQ(RunWizard(), 0);

  EXPECT_EQ(LaunchChoices.GameType, 1);
  EXPECT_EQ(LaunchChoices.Episode, 1);
  EXPECT_EQ(LaunchChoices.MapChoice, 1);
  EXPECT_EQ(LaunchChoices.Skill, 4);
  EXPECT_EQ(LaunchChoices.ModemAction, 1);
  EXPECT_EQ(LaunchChoices.DialNumber.View(), "5551234");
  // Map 1 is stored in MapChoice but adds nothing to the command, which names the episode and the
  // skill and no map.
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "sersetup -com2 -episode 1 -skill 4 -dial 5551234");
  EXPECT_TRUE(dir_.Exists("doomtmp.bat"));
}

// With no answers queued the run stops at its first question, and MenuRequest still holds that
// menu. Items count from 1, so index 9 is the last of nine; the count is asserted before that
// entry is read.
TEST_F(LaunchWizardTest, FirstQuestionIsTheKindOfGameWithReplayLast) {
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepGameType);
  ASSERT_EQ(MenuRequest.MenuItemCount, 9);
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "Cooperative Play");
  EXPECT_EQ(MenuRequest.MenuItems[9].View(), "Replay last options");
}

TEST_F(LaunchWizardTest, EscAtTheFirstQuestionEndsWith200AndWritesNothing) {
  Escape();
  EXPECT_EQ(RunWizard(), 200);
  EXPECT_FALSE(dir_.Exists("doomtmp.bat"));
}

// Network type 4 puts the question about the connection in front of the kind of game, so this Esc
// meets a different first menu than in the test above and must end the same way.
TEST_F(LaunchWizardTest, EscAtTheNetworkQuestionEndsWith200) {
  Settings.NetworkType = 4;
  Escape();
  EXPECT_EQ(RunWizard(), 200);
}

// Replay returns 0 just as a new launch does, so the evidence is the file: its old text must come
// back byte for byte, and a newly written batch would differ from it.
TEST_F(LaunchWizardTest, ReplayLeavesTheOldBatchFileUntouched) {
  Settings.NetworkType = 4;
  const std::string old = "echo off\r\ndoom -skill 3\r\n";
  dir_.Write("doomtmp.bat", old);
  Pick(4);  // Replay last options
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(dir_.Read("doomtmp.bat"), old);
  EXPECT_EQ(WizardState.ReplayState, 2);
  // The row must hold 80 blanks in bright white on black (0x0F), with no menu text or colour left
  // behind.
  EXPECT_EQ(test::Row(12), std::string(80, ' '));
  EXPECT_EQ(test::Attr(40, 12), 0x0F);
}

// With the port already set, the number of players is the first question and uses up the offer of
// replay. The kind of game then has 8 items, against 9 when it comes first. Item 1 of the player
// list stands for two players, so the stored value is not the item number.
TEST_F(LaunchWizardTest, OnlyTheFirstQuestionOffersReplay) {
  Settings.NetworkType = 3;
  Settings.IpxPort = "5";
  Pick(1);  // Two Players
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepGameType);
  EXPECT_EQ(MenuRequest.MenuItemCount, 8);
  EXPECT_EQ(LaunchChoices.IpxPlayers, 2);
}

// Type 4 and port 5 are the values that make the wizard ask. The answers replace them in Settings,
// with 1 and 2 here, and the run goes on to the kind of game.
TEST_F(LaunchWizardTest, NetworkQuestionStillOffersReplayAfterAnAnswer) {
  Settings.NetworkType = 4;
  Settings.ComPort = 5;
  Pick(1);  // Telephone Modem Play
  Pick(2);  // COM 2
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(Settings.NetworkType, 1);
  EXPECT_EQ(Settings.ComPort, 2);
  EXPECT_EQ(MenuRequest.MenuItemCount, 8);  // no replay at the kind of game
}

// Enter on the empty field counts as an answer: "0" is stored and the wizard moves on to the
// number of players, where Esc would have ended the run.
TEST_F(LaunchWizardTest, EmptyIpxPortBecomesZero) {
  Settings.NetworkType = 3;
  test::Type({test::Enter});  // empty port
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(Settings.IpxPort.View(), "0");
  EXPECT_EQ(WaitingStep(), StepIpxPlayers);
}

// Digits already typed do not turn Esc into an answer; the run ends instead of going on with port
// 12.
TEST_F(LaunchWizardTest, EscInTheIpxPortFieldEndsWith200) {
  Settings.NetworkType = 3;
  test::TypeText("12");
  Escape();
  EXPECT_EQ(RunWizard(), 200);
}

// No key is queued, so stopping at the number of players shows that the port field was never
// opened.
TEST_F(LaunchWizardTest, ConfiguredIpxPortIsNotAsked) {
  Settings.NetworkType = 3;
  Settings.IpxPort = "7";
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepIpxPlayers);
}

// Menu position and game type differ here: item 2 of the short menu is stored as 8. Code that
// reads GameType must not take it for the item number.
TEST_F(LaunchWizardTest, WithoutNetworkOnlySinglePlayIsOffered) {
  Settings.NetworkType = 5;
  Pick(2);  // Play by yourself with Respawn
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(LaunchChoices.GameType, 8);
  EXPECT_EQ(WaitingStep(), StepEpisode);
}

// Two kinds of single play come first, so replay moves from item 9 of the full menu to item 3.
TEST_F(LaunchWizardTest, SinglePlayMenuWithoutNetworkHasReplayThird) {
  Settings.NetworkType = 5;
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(MenuRequest.MenuItemCount, 3);
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "Play by yourself");
  EXPECT_EQ(MenuRequest.MenuItems[3].View(), "Replay last options");
}

// Version 2 goes from the kind of game straight to the episode. The rules and the time limit must
// still hold usable values, 1 and -1, though nobody was asked for them.
TEST_F(LaunchWizardTest, DeathmatchBeforeV1666AsksNoRules) {
  Settings.DoomVersion = 2;
  Pick(3);  // Deathmatch With Monsters
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepEpisode);
  EXPECT_EQ(LaunchChoices.DmRules, 1);
  EXPECT_EQ(LaunchChoices.TimeLimit, -1);
}

// Item 3 opens the time list and comes back to the rules, so it can be chosen again. The first
// visit stores 20; the second ends with Esc, which must neither clear the limit nor leave the
// rules question.
TEST_F(LaunchWizardTest, TimeLimitReturnsToTheRulesQuestion) {
  Pick(5);  // Deathmatch With Respawn
  Pick(3);  // Limit Each Map ...
  Pick(6);  // 20 Minutes
  Pick(3);
  Escape();  // Esc in the time list keeps the limit
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepDeathmatchRules);
  EXPECT_EQ(LaunchChoices.TimeLimit, 20);
  EXPECT_EQ(MenuRequest.MenuItems[2].View(), "Deathmatch v2.0 - Respawning Items!");
}

// Unlike the time limit item, a choice of rules finishes the step: item 2 is stored as it is and
// the episode comes next.
TEST_F(LaunchWizardTest, RulesAnswerIsStored) {
  Pick(5);  // Deathmatch With Respawn
  Pick(2);  // v2.0 rules
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(LaunchChoices.DmRules, 2);
  EXPECT_EQ(WaitingStep(), StepEpisode);
}

// The episode menu by installed game.
struct EpisodeMenuCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters and digits,
  // without blanks.
  const char* name;
  bool isDoom2;
  bool fullEpisodes;
  // The two shareware rows differ in their input here alone: version 2 offers the external WAD
  // item, version 3 does not.
  std::int16_t version;
  // Empty means no WAD folder. That takes the external WAD item from the registered game, 4 items
  // down to 3, while the DOOM II row keeps it.
  const char* wadDir;
  // Both the expected count and, as items count from 1, the index of the last item.
  int items;
  const char* lastItem;
};

// WizardTest already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class EpisodeMenuTest : public WizardTest, public ::testing::WithParamInterface<EpisodeMenuCase> {};

TEST_P(EpisodeMenuTest, OffersTheItemsOfTheGame) {
  const EpisodeMenuCase& c = GetParam();
  Settings.IsDoom2 = c.isDoom2;
  Settings.HasFullEpisodes = c.fullEpisodes;
  Settings.DoomVersion = c.version;
  Settings.WadDir = c.wadDir;
  // Type 5 asks nothing about a network, so one pick leads to the episode menu whatever the game.
  Settings.NetworkType = 5;
  Pick(1);
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepEpisode);
  // Asserted, not just expected, because the count is the index used on the next line.
  ASSERT_EQ(MenuRequest.MenuItemCount, c.items);
  EXPECT_EQ(MenuRequest.MenuItems[static_cast<std::size_t>(c.items)].View(), c.lastItem);
}

INSTANTIATE_TEST_SUITE_P(Games, EpisodeMenuTest,
                         ::testing::Values(EpisodeMenuCase{"RegisteredWithWads", false, true, 3,
                                                           "C:\\WADS", 4, "Load External Wad File"},
                                           EpisodeMenuCase{"RegisteredWithoutWads", false, true, 3,
                                                           "", 3, "Episode 3 - Inferno"},
                                           EpisodeMenuCase{"SharewareV12WithWads", false, false, 2,
                                                           "C:\\WADS", 2, "Load External Wad File"},
                                           EpisodeMenuCase{"SharewareV1666", false, false, 3,
                                                           "C:\\WADS", 1,
                                                           "Episode 1 - Knee Deep in the Dead"},
                                           EpisodeMenuCase{"Doom2WithoutWads", true, false, 3, "",
                                                           4, "Load External Wad File"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shareware has one episode, so the external WAD item stands second here. It must still give 4,
// the number it has after three episodes, and not its position 2.
TEST_F(LaunchWizardTest, ExternalWadItemGivesEpisodeFourWhereverItStands) {
  Settings.HasFullEpisodes = false;
  Settings.DoomVersion = 2;
  Settings.WadDir = "C:\\WADS";
  Settings.NetworkType = 5;
  Pick(1);
  Pick(2);  // Load External Wad File
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(LaunchChoices.Episode, 4);
  EXPECT_EQ(WaitingStep(), StepExternalWads);  // waiting in the WAD browser
}

// Item n shows map 20 + n: item 1 is map 21, item 9 is map 29 and item 12 is map 32. The entries
// for 30 and 32 also carry a title after the number.
TEST_F(LaunchWizardTest, Doom2ThirdRangeListsTwelveMaps) {
  Settings.IsDoom2 = true;
  Settings.NetworkType = 5;
  Pick(1);
  Pick(3);  // A Map between 21 and 32
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepMap);
  ASSERT_EQ(MenuRequest.MenuItemCount, 12);
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "Map 21");
  EXPECT_EQ(MenuRequest.MenuItems[9].View(), "Map 29");
  EXPECT_EQ(MenuRequest.MenuItems[10].View(), "Map 30 - The Final Level");
  EXPECT_EQ(MenuRequest.MenuItems[12].View(), "Map 32 - Secret Level 2");
}

}  // namespace
}  // namespace wizard_test
