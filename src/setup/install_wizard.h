#pragma once
// The installation: finds DOOM, asks the machine's set-up, writes QUARVEL.CFG.

[[noreturn]] void RunInstallWizard();
