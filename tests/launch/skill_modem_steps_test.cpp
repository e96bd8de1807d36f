// Skill with fast monsters and turbo, and the modem questions with the phone
// book, run through whole launches.
#include <string>

#include "launch/wizard_steps.h"
#include "output/command_line.h"
#include "platform/terminal/headless_backend.h"
#include "wizard_walk.h"

namespace wizard_test {
namespace {

class SkillStepTest : public WizardTest {
 protected:
  // Single play, episode 1, map 1: the next question is the skill.
  void SetUp() override {
    // The base set-up comes first, so that the network type and the queued answers are laid on a
    // fresh state.
    WizardTest::SetUp();
    Settings.NetworkType = 5;
    Pick(1);
    Pick(1);
    Pick(1);
  }
};

// The label names what the item would do next, so it reads OFF once fast monsters are on. The
// highlight goes back to item 4 instead of staying on the item just used.
TEST_F(SkillStepTest, FastMonsterItemTogglesAndTheMenuReopensOnUltraViolence) {
  Pick(6);  // Turn ON Fast Moving Monsters
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepSkill);
  EXPECT_TRUE(LaunchChoices.FastMonsters);
  EXPECT_EQ(MenuRequest.MenuItems[6].View(), "Turn OFF Fast Moving Monsters");
  EXPECT_EQ(MenuRequest.MenuChoice, 4);
}

// The menu opens again after each toggle, so the second pick meets the same item and undoes the
// first.
TEST_F(SkillStepTest, SecondToggleSwitchesFastMonstersOff) {
  Pick(6);
  Pick(6);
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_FALSE(LaunchChoices.FastMonsters);
  EXPECT_EQ(MenuRequest.MenuItems[6].View(), "Turn ON Fast Moving Monsters");
}

TEST_F(SkillStepTest, FastMonstersAndTurboReachTheCommandLine) {
  Pick(6);
  Pick(7);                    // Give yourself Extra TURBO Speed
  Pick(5);                    // 150%
  // A bare Enter works because the menu opens on item 4 again after the turbo list; the expected
  // skill of 4 depends on it.
  test::Type({test::Enter});  // Ultra-Violence.
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchChoices.Skill, 4);
  EXPECT_EQ(LaunchChoices.TurboPercent, 150);
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "doom -episode 1 -skill 4 -fast -turbo 150");
}

// Every turbo item gives its speed, slower speeds as well as faster ones.
TEST_F(SkillStepTest, EveryTurboSpeedReachesTheCommandLineAndTheBatchFile) {
  // Item 1 is normal speed and must add no option at all, rather than a turbo of 100.
  const struct {
    int item;
    const char* turbo;  // in the command; empty: none
  } cases[] = {{1, ""},           {2, " -turbo 10"},  {3, " -turbo 25"},
               {4, " -turbo 50"}, {5, " -turbo 150"}, {6, " -turbo 200"},
               {7, " -turbo 250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Every round is a whole launch, so it needs a fresh state and the three opening answers
    // again.
    SetUp();
    Pick(7);  // Give yourself Extra TURBO Speed
    Pick(c.item);
    test::Type({test::Enter});  // Ultra-Violence.
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(LaunchOutput.CommandLine.Str(), std::string("doom -episode 1 -skill 4") + c.turbo);
    const std::string batch = dir_.Read("doomtmp.bat");
    // Takes the digits after the last blank: " -turbo 150" gives "150". For the empty entry rfind
    // gives npos, and npos + 1 wraps to 0, so the result is empty too.
    const std::string speed = std::string(c.turbo).substr(std::string(c.turbo).rfind(' ') + 1);
    // Compares found with wanted, so one check covers both cases: the line must be there for items
    // 2 to 7 and absent for item 1. The percent sign is doubled because a batch file shows "%%" as
    // a single one.
    EXPECT_EQ(
        batch.find("echo You are moving " + speed + "%% of normal speed.\r\n") != std::string::npos,
        c.item != 1)
        << batch;
  }
}

// The first visit to the list stores 150. Esc on the second visit must keep that speed and show
// the skill menu with its 7 items, not the turbo list.
TEST_F(SkillStepTest, EscInTheTurboListReturnsToTheSkillMenu) {
  Pick(7);
  Pick(5);
  Pick(7);
  Escape();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepSkill);
  EXPECT_EQ(LaunchChoices.TurboPercent, 150);
  EXPECT_EQ(MenuRequest.MenuItemCount, 7);
}

// The items for fast monsters and turbo, 6 and 7 in the longer menu, are not offered; the
// highlight is on item 4 all the same.
TEST_F(SkillStepTest, BeforeV1666TheSkillMenuHasFiveItems) {
  Settings.DoomVersion = 2;
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepSkill);
  EXPECT_EQ(MenuRequest.MenuItemCount, 5);
  EXPECT_EQ(MenuRequest.MenuChoice, 4);
}

class DeathmatchWithoutMonstersTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    Settings.NetworkType = 2;
    // A port that is already set is not asked for, so the pick below answers the kind of game.
    Settings.ComPort = 1;
    Pick(4);  // Deathmatch With No Monsters
  }
};

// The picks answer rules, episode and map. The turbo list also has 7 items, as many as the full
// skill menu, so the count alone proves nothing; the first item and the question on the screen
// tell the two apart.
TEST_F(DeathmatchWithoutMonstersTest, V1666AsksOnlyTheTurboSpeed) {
  Pick(1);  // original rules
  Pick(1);
  Pick(1);
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepSkill);
  ASSERT_EQ(MenuRequest.MenuItemCount, 7);
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "Turn off the TURBO speed, and make me normal.");
  EXPECT_TRUE(test::ScreenShows("How much of a speed increase would you like?"));
}

// The turbo answer finishes the launch without a return to a skill menu. Skill is left at 7, the
// turbo item's number in the full menu, and the command must carry no -skill for it.
TEST_F(DeathmatchWithoutMonstersTest, V1666TurboAnswerEndsTheStep) {
  Pick(1);
  Pick(1);
  Pick(1);
  Pick(5);
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchChoices.Skill, 7);
  EXPECT_EQ(LaunchChoices.TurboPercent, 150);
  EXPECT_EQ(LaunchOutput.CommandLine.View(),
            "sersetup -com1 -episode 1 -deathmatch -nomonsters -turbo 150");
}

// This version has no rules question either, so two picks, episode and map, complete the launch.
// Skill stays 0 and is left out of the command.
TEST_F(DeathmatchWithoutMonstersTest, BeforeV1666NoSkillIsAsked) {
  Settings.DoomVersion = 2;
  Pick(1);
  Pick(1);
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchChoices.Skill, 0);
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "sersetup -com1 -episode 1 -deathmatch -nomonsters");
}

class ModemStepsTest : public WizardTest {
 protected:
  // Cooperative, episode 1, map 1, Ultra-Violence: the next question is the
  // modem action.
  void SetUp() override {
    WizardTest::SetUp();
    Pick(1);
    Pick(1);
    Pick(1);
    // Picks the skill by number, so these tests do not depend on where the highlight stands.
    Pick(4);
  }
};

// Entry 3 has a name but no number and is left out. The list closes up, so entry 5 becomes item 2,
// and the choice of another number follows the last entry.
TEST_F(ModemStepsTest, PhoneBookListsOnlyEntriesWithNumbers) {
  SetPhoneEntry(2, "ALICE", "111");
  SetPhoneEntry(3, "NO NUMBER", "");
  SetPhoneEntry(5, "BOB", "222");
  Pick(1);
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  ASSERT_EQ(WaitingStep(), StepPhoneBook);
  ASSERT_EQ(MenuRequest.MenuItemCount, 3);
  EXPECT_EQ(MenuRequest.MenuItems[1].View(), "ALICE");
  EXPECT_EQ(MenuRequest.MenuItems[2].View(), "BOB");
  EXPECT_EQ(MenuRequest.MenuItems[3].View(), "Choose another number");
}

// Item 2 is phone book entry 5, so the choice has to be traced back to its entry: the number
// dialled must be 222.
TEST_F(ModemStepsTest, PickedEntryIsDialledWithoutTypingANumber) {
  SetPhoneEntry(2, "ALICE", "111");
  SetPhoneEntry(5, "BOB", "222");
  Pick(1);
  Pick(2);  // BOB
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "sersetup -com2 -episode 1 -skill 4 -dial 222");
}

// With one usable entry the choice of another number is item 2, where BOB stands in the test
// above; its place depends on the length of the list.
TEST_F(ModemStepsTest, AnotherNumberIsTyped) {
  SetPhoneEntry(2, "ALICE", "111");
  Pick(1);
  Pick(2);  // Choose another number
  Answer("5550199");
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchChoices.DialNumber.View(), "5550199");
}

// With no number to list, the step of the phone book is passed over and the input field opens at
// once.
TEST_F(ModemStepsTest, EmptyPhoneBookAsksForTheNumber) {
  Pick(1);
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), StepDialNumber);
  EXPECT_TRUE(test::ScreenShows("Number to Dial:"));
}

// The value 3 makes the wizard ask after the number is typed. The answer replaces it with 2 and
// puts "*70," before the number: the code that turns call waiting off, then a comma, which makes a
// modem pause.
TEST_F(ModemStepsTest, CallWaitingAnswerHoldsForThisLaunch) {
  Settings.CallWaiting = 3;
  Pick(1);
  Answer("555");
  Pick(2);  // Disable Call Waiting
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(Settings.CallWaiting, 2);
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "sersetup -com2 -episode 1 -skill 4 -dial *70,555");
}

// Call waiting is set to be asked here too, yet the single pick completes the launch: answering
// the phone needs neither a number nor that question.
TEST_F(ModemStepsTest, AnsweringAsksNoNumber) {
  Settings.CallWaiting = 3;
  Pick(2);  // Answer Phone
  EXPECT_EQ(RunWizard(), 0);
  EXPECT_EQ(LaunchOutput.CommandLine.View(), "sersetup -com2 -episode 1 -skill 4 -answer");
}

// Characters the command interpreter would act on never reach the batch
// file's lines: the file holds exactly the rows of a modem launch.
TEST_F(ModemStepsTest, TypedNumberCannotAddCommandsToTheBatchFile) {
  Pick(1);
  test::TypeText("555|DEL>X");
  // Ctrl+Enter does not finish the field, so the 1 typed after it joins the same number. The bar
  // and the greater-than sign are dropped as well, which leaves 555DELX1.
  test::Type({test::CtrlEnter});
  test::TypeText("1");
  test::Type({test::Enter});
  EXPECT_EQ(RunWizard(), 0);
  // Held apart because the file contains it twice, once echoed near the top and once as the last
  // line, which starts the game.
  const std::string command = "sersetup -com2 -episode 1 -skill 4 -dial 555DELX1";
  const std::string expected =
      "echo off\r\n"
      "cls\r\n"
      "echo Command Line: \r\n"
      "echo " +
      command +
      "\r\n"
      "echo.\r\n"
      "echo You Choose:\r\n"
      "echo Phone Modem Play on Com Port 2 playing Cooperative\r\n"
      "echo Episode 1, Map 1 on Skill Level 4\r\n"
      "echo Dialing 555DELX1\r\n"
      "echo.\r\n"
      "echo Happy Dooming!\r\n"
      "C:\r\n"
      "CD C:\\DOOM\r\n" +
      command + "\r\n";
  // The whole file is compared, so an extra line or a stray character anywhere in it fails the
  // test.
  EXPECT_EQ(dir_.Read("doomtmp.bat"), expected);
}

}  // namespace
}  // namespace wizard_test
