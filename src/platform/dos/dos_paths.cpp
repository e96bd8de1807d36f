// Splitting a DOS path, searching a name along a directory list, and telling
// directories apart.
#include "platform/dos/dos_paths.h"

#include "platform/dos/dos_path_resolver.h"
#include "platform/dos/files.h"
#include "platform/dos/find_files.h"

namespace dos {

// "C:\GAMES\DOOM.EXE" gives "C:\GAMES\", "DOOM" and ".EXE"; "C:X" gives "C:" and "X". Only "\" and
// ":" separate here, and the three parts joined give the input again.
void FSplit(std::string_view dosPath, std::string& dir, std::string& name, std::string& ext) {
  const auto split = dosPath.find_last_of("\\:");
  const std::size_t nameStart = split == std::string_view::npos ? 0 : split + 1;
  dir = std::string(dosPath.substr(0, nameStart));
  const std::string_view rest = dosPath.substr(nameStart);
  const auto dot = rest.rfind('.');
  // Without a dot the position is npos, so the whole rest becomes the name.
  name = std::string(rest.substr(0, dot));
  ext = dot == std::string_view::npos ? std::string() : std::string(rest.substr(dot));
}

namespace {

// A file (not a directory) of that name; wildcards match as in a search.
bool FileFound(std::string_view dosPath) {
  if (dosPath.find_first_of("*?") != std::string_view::npos) {
    FindData found;
    return FindFirst(dosPath, AttrAnyNonDirectory, found) == 0;
  }
  paths::ResolvedPath resolved;
  return paths::Resolve(dosPath, resolved) == 0 && resolved.exists && !resolved.isDirectory;
}

}  // namespace

std::string FSearch(std::string_view name, std::string_view dirList) {
  if (name.empty()) return {};
  // The name is tried as given first, and a hit is returned unchanged, not made absolute.
  if (FileFound(name)) return std::string(name);
  while (!dirList.empty()) {
    const auto semicolon = dirList.find(';');
    std::string dir(dirList.substr(0, semicolon));
    dirList =
        semicolon == std::string_view::npos ? std::string_view() : dirList.substr(semicolon + 1);
    if (dir.empty()) continue;
    // A bare drive gets no backslash, so its current directory is searched: "D:" and "X.WAD" make
    // "D:X.WAD".
    if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
    const std::string candidate = dir + std::string(name);
    if (FileFound(candidate)) return candidate;
  }
  return {};
}

// A path that cannot be resolved counts as no directory; the error number is dropped.
bool IsDirectory(std::string_view dosPath) {
  paths::ResolvedPath resolved;
  return paths::Resolve(dosPath, resolved) == 0 && resolved.exists && resolved.isDirectory;
}

}  // namespace dos
