#include "platform/shell/dosbox_run.h"

#include "platform/dos/drive_table.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/names/dos_names.h"
#include "platform/netgame/netgame_dosbox.h"
#include "platform/posix/host_path.h"
#include "platform/process/host_program.h"

namespace dos {

int RunInDosBox(std::string_view programPath, std::string_view arguments) {
  const std::string program = names::Fold(programPath);  // its DOS name
  const auto& dosbox = CurrentHostConfig().dosbox;
  if (dosbox.empty() || !OnHostPath(dosbox[0])) {
    Report("Cannot run the DOS program " + program + ": DOSBox is not installed.");
    Report("Install dosbox, or name a host command for it in " + HostConfigPath() + ".");
    return -ErrFileNotFound;
  }
  // DOSBox's own shell reads these lines: nothing in them may redirect or chain.
  for (char c : program + std::string(arguments)) {
    if (c == '<' || c == '>' || c == '|' || c == '"' || static_cast<unsigned char>(c) < 32) {
      Report("Cannot pass this command line to DOSBox: " + std::string(arguments));
      return -ErrAccessDenied;
    }
  }
  DosBoxNetwork network;
  if (const std::string error = network.Prepare(program, arguments); !error.empty()) {
    Report(error);
    return 1;
  }
  std::vector<std::string> argv = dosbox;
  // Z: is DOSBox's own drive.
  for (char letter = 'A'; letter < 'Z'; ++letter) {
    if (!DriveExists(letter)) continue;
    const std::string host = HostPathOf(std::string(1, letter) + ":\\");
    if (host.find('"') != std::string::npos) {
      Report("Cannot mount drive " + std::string(1, letter) + ": in DOSBox: " + host);
      return -ErrAccessDenied;
    }
    argv.insert(argv.end(), {"-c", std::string("mount ") + letter + " \"" + host + "\""});
  }
  const std::string cwd = GetCurrentDir();
  argv.insert(argv.end(), {"-c", cwd.substr(0, 2), "-c", "cd " + cwd.substr(2)});
  for (const auto& command : network.Commands()) argv.insert(argv.end(), {"-c", command});
  // The program by its DOS name; its arguments as given.
  std::string line = program;
  if (!network.Arguments().empty()) {
    // Two appends, not " " + text: GCC 12 warns falsely (-Wrestrict) on the latter.
    line += ' ';
    line += network.Arguments();
  }
  argv.insert(argv.end(), {"-c", line, "-c", "exit"});
  return Spawn(argv);
}

}  // namespace dos
