// The wizard's steps, one row each: number, run condition, question, and
// where Esc leads. A way back that depends on other steps goes to the first
// of them whose run condition holds, so the conditions are written once.
#include <array>

#include "common/launch_choices.h"
#include "common/setting_codes.h"
#include "common/settings.h"
#include "launch/wad_steps.h"
#include "launch/wizard_steps.h"
#include "platform/dos/program.h"

namespace {

// Run conditions over the answers known so far.
bool Always() { return true; }
bool AsksNetworkType() { return Settings.NetworkType == NetworkAsk; }
// RunIpxPortStep stores "0" for an empty answer to make this false, and Esc at the players
// question clears the port to make it true again.
bool AsksIpxPort() { return Settings.NetworkType == NetworkIpx && Settings.IpxPort.Empty(); }
bool IsIpx() { return Settings.NetworkType == NetworkIpx; }
bool AsksComPort() {
  return IsSerialNetwork(Settings.NetworkType) && Settings.ComPort == ComPortAsk;
}
bool OffersDehPatch() { return Settings.HasFullEpisodes && !Settings.DehDir.Empty(); }
bool IsSavedGame() { return LaunchChoices.GameType == GameNetworkSave; }
bool IsNewGame() { return LaunchChoices.GameType != GameNetworkSave; }
bool ExternalWadChosen() { return LaunchChoices.Episode == EpisodeExternalWad; }
bool AsksMap() { return IsNewGame() && !LaunchChoices.AutoWarpFound; }
// True for every game but a network save, except that deathmatch without monsters needs DoomV1666,
// where the step asks for the speed alone.
bool AsksSkill() {
  const std::int16_t game = LaunchChoices.GameType;
  return (game != GameDeathmatchNoMonsters && game != GameNetworkSave) ||
         (game == GameDeathmatchNoMonsters && Settings.DoomVersion == DoomV1666);
}
bool AsksMoreWads() {
  return IsSavedGame() && (Settings.HasFullEpisodes || Settings.DoomVersion != DoomV1666);
}
bool IsModemGame() {
  return IsNetworkGame(LaunchChoices.GameType) && Settings.NetworkType == NetworkModem;
}
// The game is tested as well, because ModemAction may still hold an answer from before the user
// went back and chose another kind of game.
bool Dials() { return LaunchChoices.ModemAction == ModemDial && IsModemGame(); }
bool TypesNumber() { return Dials() && !WizardState.PhoneNumberPicked; }
// RunCallWaitingStep overwrites the asking value, so this turns false once the question is
// answered.
bool AsksCallWaiting() { return Settings.CallWaiting == CallWaitingAsk && Dials(); }
bool MayNetwork() { return Settings.NetworkType != NetworkNever; }

// Esc where no earlier question applies: the program ends without a launch.
constexpr std::int16_t NoStep = 0;

// One way back: to `step` when `when` holds; a null `when` holds when that
// step's own run condition does.
struct WayBack {
  // These defaults fill the unused places of a row's back list. Step 0 has no row, so StepRuns is
  // false for it and such an entry never holds.
  std::int16_t step = NoStep;
  bool (*when)() = nullptr;
};
// Taken even if the target step does not run at present; LaunchWizard then passes over it and
// walks on from there.
constexpr WayBack To(std::int16_t step) { return {step, Always}; }
constexpr WayBack IfItRuns(std::int16_t step) { return {step, nullptr}; }
constexpr WayBack If(std::int16_t step, bool (*when)()) { return {step, when}; }
constexpr WayBack EndProgram{NoStep, Always};

// The order in back matters, as GoBackFrom stops at the first way that holds: put the nearest
// earlier question first and the unconditional one last.
struct StepRow {
  std::int16_t number;
  bool (*runs)();
  void (*ask)();
  std::array<WayBack, 5> back;  // the first that holds
};

// The fixed size refuses surplus rows, and a missing row is filled with number 0, which
// RowsInOrder rejects. For Esc at StepSkill after a level was found in an external WAD, StepMap
// does not run, so the second way leads to StepAutoWarp.
constexpr std::array<StepRow, LastWizardStep> Steps{{
    {StepNetworkType, AsksNetworkType, RunNetworkTypeStep, {EndProgram}},
    {StepIpxPort, AsksIpxPort, RunIpxPortStep, {EndProgram}},
    {StepIpxPlayers, IsIpx, RunIpxPlayersStep, {To(StepIpxPort)}},
    {StepComPort, AsksComPort, RunComPortStep, {To(StepNetworkType)}},
    {StepGameType,
     Always,
     RunGameTypeStep,
     {IfItRuns(StepComPort), IfItRuns(StepIpxPlayers), EndProgram}},
    // Runs on every pass; it asks only when AsksDeathmatchRules().
    {StepDeathmatchRules, Always, RunDeathmatchRulesStep, {To(StepGameType)}},
    {StepDehPatch,
     OffersDehPatch,
     RunDehStep,
     {If(StepDeathmatchRules, AsksDeathmatchRules), If(StepGameType, MayNetwork),
      To(StepNetworkType)}},
    {StepEpisode, IsNewGame, RunEpisodeStep, {IfItRuns(StepDehPatch), To(StepGameType)}},
    {StepExternalWads, ExternalWadChosen, RunExternalWadStep, {To(StepEpisode)}},
    {StepAutoWarp, ExternalWadChosen, RunAutoWarpStep, {To(StepExternalWads)}},
    {StepMap, AsksMap, RunMapStep, {IfItRuns(StepAutoWarp), To(StepEpisode)}},
    {StepSkill,
     AsksSkill,
     RunSkillStep,
     {IfItRuns(StepMap), IfItRuns(StepAutoWarp), To(StepEpisode)}},
    {StepSavedGame, IsSavedGame, RunSavedGameStep, {To(StepGameType)}},
    {StepMoreWads, AsksMoreWads, RunMoreWadsStep, {To(StepSavedGame)}},
    {StepModemAction,
     IsModemGame,
     RunModemActionStep,
     {If(StepMoreWads, IsSavedGame), IfItRuns(StepSkill), IfItRuns(StepMap), IfItRuns(StepAutoWarp),
      To(StepEpisode)}},
    {StepPhoneBook, Dials, RunPhoneBookStep, {To(StepModemAction)}},
    {StepDialNumber, TypesNumber, RunDialNumberStep, {To(StepModemAction)}},
    {StepCallWaiting,
     AsksCallWaiting,
     RunCallWaitingStep,
     {IfItRuns(StepDialNumber), To(StepPhoneBook)}},
}};

// Each row sits at its number.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < Steps.size(); ++i) {
    // Steps count from 1 and the array from 0; RowOf relies on this match when it indexes by step
    // - 1.
    if (Steps[i].number != static_cast<std::int16_t>(i + 1)) return false;
  }
  return true;
}
static_assert(RowsInOrder());

const StepRow* RowOf(int step) {
  // Null for numbers outside the table, which each caller has to test before using the row.
  if (step < FirstWizardStep || step > LastWizardStep) return nullptr;
  return &Steps[static_cast<std::size_t>(step - 1)];
}

bool Holds(const WayBack& way) { return way.when != nullptr ? way.when() : StepRuns(way.step); }

}  // namespace

// Evaluated afresh on each call, so the result can change with every answer given.
bool StepRuns(int step) {
  const StepRow* row = RowOf(step);
  return row != nullptr && row->runs();
}

// Does not test the run condition; LaunchWizard asks StepRuns first.
void RunWizardStep(int step) {
  if (const StepRow* row = RowOf(step)) row->ask();
}

// Shared by the rules step and the way back from StepDehPatch, so that Esc does not lead to a
// rules step that would ask nothing.
bool AsksDeathmatchRules() {
  return Settings.DoomVersion == DoomV1666 && IsDeathmatch(LaunchChoices.GameType);
}

// Only records where to go: the calling step still has to return, and LaunchWizard moves to
// BackStep at the start of its next round. The ways are judged by the answers as they stand now,
// so a step must reset any answer they depend on before calling this.
void GoBackFrom(std::int16_t step) {
  const StepRow* row = RowOf(step);
  std::int16_t target = NoStep;
  if (row != nullptr) {
    for (const WayBack& way : row->back) {
      if (Holds(way)) {
        target = way.step;
        break;
      }
    }
  }
  // Covers a row's EndProgram, a row where no way holds and a number without a row. The call does
  // not return to the step in these cases.
  if (target == NoStep) dos::Halt(ExitNoLaunch);
  WizardState.BackStep = target;
  WizardState.GoBack = true;
}
