#pragma once
// The program's entry: defaults, configuration, colour file, then one of the
// four modes. Never returns; every path ends the program with an exit code.

[[noreturn]] void StartUp();
