/*
 * Splits a long command at its blanks into a file of switches, then leaves a short command that
 * names that file. Both parts use Settings.DoomDir, so it must not change between them.
 */
#include "output/response_file.h"

#include <string>
#include <string_view>

#include "common/settings.h"
#include "output/command_line.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"

namespace {

// Begins with the backslash because it is joined directly to DoomDir.
constexpr std::string_view ResponseFileName = "\\doomrep.txt";

}  // namespace

void MoveSwitchesToResponseFile(std::string_view command) {
  std::string rest(command);
  const std::string path = Settings.DoomDir + ResponseFileName;

  dos::File file;
  dos::CheckIo(dos::FileCreate(file, path), "DOOMREP.TXT");
  // Drops the program name: the file holds the switches only.
  std::size_t blank = rest.find(' ');
  // With "DOOM -skill 3", "-skill 3" remains and gives two lines: "-skill " and "3".
  if (blank != std::string::npos) rest.erase(0, blank + 1);
  // Every piece keeps the blank that ended it, as DOOM's reader expects.
  std::size_t start = 0;
  while ((blank = rest.find(' ', start)) != std::string::npos) {
    dos::CheckIo(dos::FileWriteLine(file, std::string_view(rest).substr(start, blank + 1 - start)),
                 "DOOMREP.TXT");
    start = blank + 1;
  }
  // The last piece has no blank after it, so the loop leaves it for this line.
  dos::CheckIo(dos::FileWriteLine(file, std::string_view(rest).substr(start)), "DOOMREP.TXT");
  dos::CheckIo(dos::FileClose(file), "DOOMREP.TXT");

  const std::string_view program = command.substr(0, command.find(' '));
  LaunchOutput.CommandLine =
      std::string(program) + " @" + Settings.DoomDir + std::string(ResponseFileName);
}
