#include "output/response_file.h"

#include <string>
#include <string_view>

#include "common/launch_batch_file.h"
#include "common/settings.h"
#include "output/batch_safe_text.h"
#include "output/command_line.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

constexpr std::string_view ResponseFileName = "\\doomrep.txt";

}  // namespace

void MoveSwitchesToResponseFile() {
  String255& line = LaunchOutput.CommandLine;
  std::string rest(line.View());
  const std::string path = Settings.DoomDir + ResponseFileName;

  dos::File file;
  CheckLaunchIo(dos::FileCreate(file, path), "DOOMREP.TXT");
  // Drops the program name: the file holds the switches only.
  std::size_t blank = rest.find(' ');
  if (blank != std::string::npos) rest.erase(0, blank + 1);
  // Every piece keeps the blank that ended it, as DOOM's reader expects.
  while ((blank = rest.find(' ')) != std::string::npos) {
    CheckLaunchIo(dos::FileWriteLine(file, BatchSafeText(rest.substr(0, blank + 1))),
                  "DOOMREP.TXT");
    rest.erase(0, blank + 1);
  }
  CheckLaunchIo(dos::FileWriteLine(file, BatchSafeText(rest)), "DOOMREP.TXT");
  CheckLaunchIo(dos::FileClose(file), "DOOMREP.TXT");

  const std::string_view program = line.View().substr(0, line.View().find(' '));
  line =
      std::string(program) + " @" + BatchSafeText(Settings.DoomDir) + std::string(ResponseFileName);
}
