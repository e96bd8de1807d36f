// Directory search (find first / find next) with DOS wildcards and attribute masks.
#include "platform/dos/find_files.h"

#include <sys/stat.h>

#include "platform/dos/dos_path_resolver.h"
#include "platform/dos/files.h"
#include "platform/dos/host_errors.h"
#include "platform/names/dos_names.h"
#include "platform/names/host_directory.h"

namespace dos {

namespace {

// Normal files always match; an entry that is hidden, system or a directory
// only when each of those bits it has is in the mask.
bool MaskAdmits(std::uint8_t mask, std::uint8_t attr) {
  const std::uint8_t special = attr & (AttrHidden | AttrSystem | AttrDirectory);
  return (special & ~mask) == 0;
}

bool Admits(const FindData& found, std::uint8_t attr) {
  return MaskAdmits(found.mask, attr) && (attr & found.required) == found.required;
}

// The entry found last, looked at on the host (relative to the open
// directory); an entry gone since the listing keeps what the listing knew.
void LookAt(const FindData& found) {
  if (found.looked) return;
  found.looked = true;
  if (!found.dir || found.next == 0) return;
  const std::size_t dots = found.listsDots ? 2 : 0;
  if (found.next <= dots) return;
  const host::DirListing& listing = found.dir->Listing();
  const host::DirEntry& entry = listing.entries[found.next - 1 - dots];
  struct stat st {};
  if (fstatat(found.dir->Fd(), entry.hostName.c_str(), &st, 0) != 0) return;
  found.knownAttr = host::AttributesFromMode(entry.hostName, st, listing.readOnlyFileSystem);
  found.knownSize = S_ISDIR(st.st_mode) ? 0 : host::SizeOf(st.st_size);
}

}  // namespace

std::uint8_t FindData::Attr() const {
  LookAt(*this);
  return knownAttr;
}

std::uint32_t FindData::Size() const {
  LookAt(*this);
  return knownSize;
}

int FindFirst(std::string_view dosPattern, std::uint8_t attrMask, FindData& found,
              std::uint8_t required) {
  found = FindData{};
  // Only volume labels are searched with exactly this mask; the host has none.
  if (attrMask == AttrVolumeId) return ErrNoMoreFiles;
  std::size_t split = dosPattern.find_last_of("\\/:");
  split = split == std::string_view::npos ? 0 : split + 1;
  const std::string_view dirPart = dosPattern.substr(0, split);
  const std::string_view namePart = dosPattern.substr(split);
  if (namePart.empty()) return ErrNoMoreFiles;
  paths::ResolvedPath dir;
  const int error = paths::Resolve(dirPart.empty() ? std::string_view(".") : dirPart, dir);
  if (error != 0) return error;
  if (!dir.exists || !dir.isDirectory) return ErrPathNotFound;
  // One name without wildcards is looked up, not searched for in the whole directory.
  const bool oneName = namePart.find_first_of("*?") == std::string_view::npos &&
                       names::IsShortName(names::Fold(namePart));
  found.dir =
      oneName ? host::OpenForName(dir.hostPath, namePart) : host::OpenForSearch(dir.hostPath);
  found.pattern = names::FcbPattern(namePart);
  found.mask = attrMask;
  found.required = required;
  found.listsDots = !dir.isRoot;
  return FindNext(found);
}

int FindNext(FindData& found) {
  if (!found.dir) return ErrNoMoreFiles;
  const host::DirListing& listing = found.dir->Listing();
  const std::size_t dots = found.listsDots ? 2 : 0;
  const std::size_t total = dots + listing.entries.size();
  while (found.next < total) {
    const std::size_t index = found.next++;
    if (index < dots) {
      const std::string name = index == 0 ? "." : "..";
      if (!Admits(found, AttrDirectory)) continue;
      if (!names::FcbMatches(found.pattern, names::FcbName(name))) continue;
      found.name = name;
      found.knownAttr = AttrDirectory;
      found.knownSize = 0;
      found.looked = true;
      return 0;
    }
    const host::DirEntry& entry = listing.entries[index - dots];
    // The listing tells kind and hidden (read-only too on a read-only file
    // system); the entry is looked at here only when read-only is required.
    found.knownAttr =
        host::AttributesOfKind(entry.hostName, entry.isDirectory, listing.readOnlyFileSystem);
    found.knownSize = 0;
    found.looked = false;
    if (!Admits(found, found.knownAttr | (found.required & AttrReadOnly))) continue;
    if (!names::FcbMatches(found.pattern, names::FcbName(entry.dosName))) continue;
    if ((found.required & AttrReadOnly) != 0 && !Admits(found, found.Attr())) continue;
    found.name = entry.dosName;
    return 0;
  }
  found.looked = true;
  found.dir.reset();
  return ErrNoMoreFiles;
}

}  // namespace dos
