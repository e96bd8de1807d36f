#include "common/file_exists.h"

#include "platform/dos/files.h"
#include "platform/dos/find_files.h"

bool FileExists(std::string_view name) {
  if (name.find('*') != std::string_view::npos) return true;
  // No DOS file name holds a '?': it could only match other names.
  if (name.empty() || name.find('?') != std::string_view::npos) return false;
  dos::FindData found;
  for (int err = dos::FindFirst(name, dos::AttrAnyNonDirectory, found); err == dos::ErrNone;
       err = dos::FindNext(found)) {
    if ((found.Attr() & (dos::AttrDirectory | dos::AttrVolumeId)) == 0) return true;
  }
  return false;
}
