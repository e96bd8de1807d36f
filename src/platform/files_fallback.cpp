// Stand-ins until the file services land: weak, so the real definitions
// replace them. Remove this file together with landing files.cpp.
#include <cctype>
#include <string>

#include "platform/files.h"

namespace dos {

[[gnu::weak]] void ResetDriveTable() {}

[[gnu::weak]] std::string DosPathOf(std::string_view hostPath) {
  if (hostPath.empty() || hostPath.front() != '/') return {};
  std::string dos = "C:";
  for (char c : hostPath) {
    dos += c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
  return dos;
}

}  // namespace dos
