// Any bytes as host names of one directory and as a search pattern: every
// entry gets one valid, distinct DOS name, and nothing reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/names/dos_names.h"

namespace {

// An upper-case 8.3 name of CP437 bytes that DOS allows.
bool IsDosName(const std::string& name) {
  const auto dot = name.find('.');
  const std::size_t base = dot == std::string::npos ? name.size() : dot;
  if (base < 1 || base > 8) return false;
  if (dot != std::string::npos && (name.size() - dot - 1 < 1 || name.size() - dot - 1 > 3)) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i == dot) continue;
    if (dos::names::FoldChar(name[i]) != name[i]) return false;
    if (!dos::names::IsNameChar(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> hostNames;
  std::set<std::string> unique;
  std::size_t start = 0;
  while (start <= input.size()) {
    const auto end = input.find('/', start);
    const std::string name =
        input.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!name.empty() && name != "." && name != ".." && unique.insert(name).second) {
      hostNames.push_back(name);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const auto dosNames = dos::names::AssignDosNames(hostNames);
  std::set<std::string> seen;
  for (const auto& name : dosNames) {
    if (!IsDosName(name) || !seen.insert(name).second) std::abort();
  }
  const std::string pattern = dos::names::FcbPattern(input);
  for (const auto& name : dosNames) {
    (void)dos::names::FcbMatches(pattern, dos::names::FcbName(name));
  }
  (void)dos::names::Cp437ToHostName(input);
  return 0;
}
