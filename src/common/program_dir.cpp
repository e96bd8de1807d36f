/*
 * Builds paths from the program's own full name and from Settings.HomeDir, which must be filled
 * before HomeFile is called.
 */
#include "common/program_dir.h"

#include "common/settings.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/program.h"

std::string ProgramDirectory() {
  std::string dir;
  std::string name;
  std::string ext;
  dos::FSplit(dos::FExpand(dos::ParamStr(0)), dir, name, ext);
  return dir;
}

std::string HomeFile(std::string_view name) {
  std::string path(Settings.HomeDir.View());
  // An empty HomeDir gets the backslash too, giving "\name".
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}
