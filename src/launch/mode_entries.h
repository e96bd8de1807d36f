#pragma once
// The four modes start-up hands over to. Each ends the program itself,
// except RunColorEditor, after which start-up ends it.

#include <string_view>

[[noreturn]] void RunInstallWizard();  // setup/install_wizard.cpp
void RunColorEditor();                 // ui/color_editor.cpp
[[noreturn]] void LaunchWizard();      // launch/launch_wizard.cpp
