#pragma once
// Running a program as DOS does for every command a batch file names: a
// host command of the host configuration, a DOS program (in DOSBox) or a
// host executable.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Runs a program and waits for it. `program` is a DOS path of a file, or a
// bare DOS program name that a host command has (host_config.h,
// game_command.h). Host executables run directly, without a shell,
// arguments split at blanks and DOS paths among them (also "@" response
// files, whose contents are translated too) given as host paths, other text
// converted from CP437 to UTF-8. DOS programs (MZ .EXE, .COM) run in DOSBox
// with the drive table mounted under the same letters. Returns the exit
// code (0..255), or a negative DOS error number when the program could not
// be started (the reason is written on the screen).
[[nodiscard]] int RunProgram(std::string_view program, std::string_view arguments);

// True when the host command of this DOS program name (any case, without
// extension) runs in place of `program`: the file the name was found as in
// the current directory, or by the path it was given with (empty when there
// is none, or when it was found only along PATH). A command of host.ini
// always runs: it is the player's word. One that discovery gave gives way to
// that file, DOS program or host program alike, as on DOS what is in the
// current directory wins, unless the file is its own engine (a link of
// Quarvel's DOOM folder); it comes before what PATH holds.
bool HasHostCommand(std::string_view name, std::string_view program);

// The host program's word on how a run of this program itself from a batch
// file (the cycle's STARTUP run) ended: its exit code, or the signal that
// ended it (and 0). False when the run gave no answer the batch files can go
// on from: its output then stays readable until a key (unless a signal ended
// it), and all batch files and the whole run end with its code. Without a
// word (null, as the machine starts), every end is an answer.
using OwnRunAnswered = bool (*)(int exitCode, int signal);
void SetOwnRunAnswered(OwnRunAnswered answered);

// Runs this very program (the same file) in this process, with the words of
// a DOS command line, and returns its exit code; null (as the machine
// starts): it runs as a host program of its own.
using OwnRunHere = std::function<int(const std::vector<std::string>& arguments)>;
void SetOwnRunHere(OwnRunHere run);

}  // namespace dos
