#pragma once
// Options of the host program itself, answered before the DOS program starts.

#include <optional>

// --help or -h (usage) and --version as the first argument: the answer is
// printed on standard output and its exit code returned. Nothing otherwise:
// every other argument is the DOS program's.
std::optional<int> AnswerHostOption(int argc, char** argv);
