#pragma once
// Shared by the launch wizard tests: a prepared configuration, key helpers
// that answer the wizard's questions, and a run of the wizard.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/launch_choices.h"
#include "common/settings.h"
#include "launch/launch_wizard.h"
#include "support/harness.h"
#include "ui/menu_request.h"

namespace wizard_test {

// Picks a menu item by its number, wherever the menu opened.
inline void Pick(int item) {
  test::Type({test::Home});
  for (int i = 1; i < item; ++i) test::Type({test::Down});
  test::Type({test::Enter});
}
inline void Escape() { test::Type({test::Esc}); }
inline void Answer(std::string_view text) {
  test::TypeText(text);
  test::Type({test::Enter});
}

inline void SetPhoneEntry(int entry, std::string_view name, std::string_view number) {
  Settings.PhoneBook[static_cast<std::size_t>(entry)] = {name, number};
}

// Registered DOOM v1.666 on a modem at COM 2, no DEH or WAD directory.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetAll();
    ProgramSettings& s = Settings;
    s.DoomDir = "C:\\DOOM";
    s.WadDir = "";
    s.DehDir = "";
    s.HasFullEpisodes = true;
    s.DoomVersion = 3;
    s.NetworkType = 1;
    s.ComPort = 2;
    s.CallWaiting = 1;
    s.HomeDir = dir_.Dos();
    s.SavedTextAttr = 0x07;
  }

  // Runs the wizard over the keys typed so far. When the keys run out the
  // wizard is left waiting in a question, and WizardStep names it.
  static int RunWizard() {
    return test::Run([] { LaunchWizard(); });
  }
  static int WaitingStep() { return WizardState.WizardStep; }

  test::TempDir dir_;
};

// Single play with one patch, FAST.DEH, in the DEH directory: the next
// question is the patch step's.
class PatchStepTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    Settings.NetworkType = 5;
    dir_.Write("DEH/FAST.DEH", "Patch File for DeHackEd v3.0\n");
    Settings.DehDir = dir_.Dos() + "\\DEH";
    Pick(1);  // Play by yourself
  }
};

}  // namespace wizard_test
