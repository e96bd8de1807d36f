// Where Esc leads in each question: the wizard then waits in the question of
// the step it went back to (or the first one after it that applies).
#include <functional>
#include <string>

#include "launch/wizard_steps.h"
#include "platform/terminal/headless_backend.h"
#include "wizard_walk.h"

namespace wizard_test {
namespace {

struct BackStepCase {
  const char* name;
  std::function<void()> configure;  // on top of the modem configuration
  std::function<void()> keys;       // answers up to the Esc, Esc included
  int waitingStep;
};

class WizardBackStepTest : public WizardTest, public ::testing::WithParamInterface<BackStepCase> {};

TEST_P(WizardBackStepTest, EscGoesBackToItsStep) {
  const BackStepCase& c = GetParam();
  if (c.configure) c.configure();
  c.keys();
  EXPECT_EQ(RunWizard(), dos::HeadlessScriptEnded);
  EXPECT_EQ(WaitingStep(), c.waitingStep);
}

void Ipx() {
  Settings.NetworkType = 3;
  Settings.IpxPort = "1234";
}
void AskComPort() { Settings.ComPort = 5; }
void WithPhoneBook() { SetPhoneEntry(1, "JOHN", "5551234"); }
void AskCallWaiting() {
  Settings.CallWaiting = 3;
  WithPhoneBook();
}
void WithDehDir() { Settings.DehDir = "C:\\NODEH"; }
void Shareware() { Settings.HasFullEpisodes = false; }
// Cooperative, episode 1, map 1, Ultra-Violence.
void UpToModem() {
  Pick(1);
  Pick(1);
  Pick(1);
  Pick(4);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WizardBackStepTest,
    ::testing::Values(
        // IPX players: back to the port, emptied even though it was configured.
        BackStepCase{"IpxPlayersToPort", Ipx, [] { Escape(); }, StepIpxPort},
        // COM port: the network question does not apply, so the port is asked again.
        BackStepCase{"ComPortToNetworkType", AskComPort, [] { Escape(); }, StepComPort},
        BackStepCase{"GameTypeToIpxPlayers", Ipx,
                     [] {
                       Pick(1);
                       Escape();
                     },
                     StepIpxPlayers},
        BackStepCase{"RulesToGameType", nullptr,
                     [] {
                       Pick(3);
                       Escape();
                     },
                     StepGameType},
        BackStepCase{"EpisodeToGameType", nullptr,
                     [] {
                       Pick(1);
                       Escape();
                     },
                     StepGameType},
        BackStepCase{"MapToEpisode", nullptr,
                     [] {
                       Pick(1);
                       Pick(1);
                       Escape();
                     },
                     StepEpisode},
        BackStepCase{"SkillToMap", nullptr,
                     [] {
                       Pick(1);
                       Pick(1);
                       Pick(1);
                       Escape();
                     },
                     StepMap},
        // Deathmatch without monsters on v1.666: the turbo question alone.
        BackStepCase{"TurboOnlyToMap", nullptr,
                     [] {
                       Pick(4);
                       Pick(1);
                       Pick(1);
                       Pick(1);
                       Escape();
                     },
                     StepMap},
        BackStepCase{"ModemActionToSkill", nullptr,
                     [] {
                       UpToModem();
                       Escape();
                     },
                     StepSkill},
        // v1.2 deathmatch without monsters asks no skill: back to the map.
        BackStepCase{"ModemActionToMapWithoutSkill", [] { Settings.DoomVersion = 2; },
                     [] {
                       Pick(4);
                       Pick(1);
                       Pick(1);
                       Escape();
                     },
                     StepMap},
        // The patch question goes back to the rules where they were asked.
        BackStepCase{"PatchToRules", WithDehDir,
                     [] {
                       Pick(3);  // Deathmatch With Monsters
                       Pick(1);  // Deathmatch Original Rules
                       Escape();
                     },
                     StepDeathmatchRules},
        BackStepCase{"EpisodeToPatch", WithDehDir,
                     [] {
                       Pick(1);
                       Pick(1);  // Skip Loading DEHACKed File
                       Escape();
                     },
                     StepDehPatch},
        BackStepCase{"ModemActionToMoreWads", nullptr,
                     [] {
                       Pick(6);  // Load Network Save Game
                       Pick(1);  // slot 0
                       Pick(1);  // Skip Loading Another Wad File
                       Escape();
                     },
                     StepMoreWads},
        // Shareware v1.666 takes no WADs for a saved game: going back to that
        // question passes over it to the modem question again.
        BackStepCase{"ModemActionOfSharewareSaveAsksAgain", Shareware,
                     [] {
                       Pick(6);
                       Pick(1);
                       Escape();
                     },
                     StepModemAction},
        BackStepCase{"PhoneBookToModemAction", WithPhoneBook,
                     [] {
                       UpToModem();
                       Pick(1);
                       Escape();
                     },
                     StepModemAction},
        BackStepCase{"DialNumberToModemAction", nullptr,
                     [] {
                       UpToModem();
                       Pick(1);
                       test::TypeText("555");
                       Escape();
                     },
                     StepModemAction},
        BackStepCase{"CallWaitingToPhoneBook", AskCallWaiting,
                     [] {
                       UpToModem();
                       Pick(1);
                       Pick(1);  // JOHN
                       Escape();
                     },
                     StepPhoneBook},
        BackStepCase{"CallWaitingToTypedNumber", AskCallWaiting,
                     [] {
                       UpToModem();
                       Pick(1);
                       Pick(2);  // Choose another number
                       Answer("555");
                       Escape();
                     },
                     StepDialNumber}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wizard_test
