#pragma once
// Running other programs.

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Runs a program and waits for it. `program` is a DOS path of a file, or a
// bare DOS program name that the host configuration maps to a host command
// (a mapping wins over a file of that name). Host executables run directly,
// without a shell, arguments split at blanks and DOS paths among them (also
// "@" response files, whose contents are translated too) given as host
// paths, other text converted from CP437 to UTF-8. DOS programs (MZ .EXE, .COM) run in DOSBox with
// the drive table mounted under the same letters. Returns the exit code (0..255), or a negative DOS
// error number when the program could not be started (the reason is written on the screen).
[[nodiscard]] int RunProgram(std::string_view program, std::string_view arguments);

// Runs a host command (argv) with further arguments, DOS paths among them
// translated as RunProgram does; the exit code as RunProgram gives it.
[[nodiscard]] int RunHostCommand(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& arguments);

// True when the host command of this DOS program name (any case, without
// extension) runs in place of `program`, the file the name was found as (a
// DOS path; empty when none). A command of the host configuration always
// does; one that discovery found gives way to a DOS program of that name.
bool HasHostCommand(std::string_view name, std::string_view program);

// The directories of the host's PATH, in order; empty entries left out.
std::vector<std::string> HostPathDirectories();

// A word of a DOS command line as a host program gets it: a DOS path
// ("C:\WADS\E1.WAD") as its host path, any other text from CP437 to UTF-8.
std::string HostArgument(std::string_view word);
// A response file's text as a host program gets it: its words one a line,
// each as HostArgument gives it.
std::string HostResponseText(std::string_view dosText);

// Words at blanks (spaces, tabs, line ends), as a command line is split.
std::vector<std::string> SplitArguments(std::string_view arguments);

}  // namespace dos
