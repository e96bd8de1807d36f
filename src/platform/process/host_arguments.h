#pragma once
// What a host program is given for a DOS command line: DOS paths as host
// paths, other text from CP437 to UTF-8, and response files translated too.

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A word of a DOS command line as a host program gets it: a DOS path
// ("C:\WADS\E1.WAD") as its host path, any other text from CP437 to UTF-8.
std::string HostArgument(std::string_view word);
// A response file's text as a host program gets it: its words one a line,
// each as HostArgument gives it.
std::string HostResponseText(std::string_view dosText);

// A response file handed to a host program gets a translated copy; the
// copies live until the program has ended.
class ResponseCopies {
 public:
  ResponseCopies() = default;
  ResponseCopies(const ResponseCopies&) = delete;
  ResponseCopies& operator=(const ResponseCopies&) = delete;
  ~ResponseCopies();
  // The argument as HostArgument gives it; "@file" as "@" and a translated copy.
  std::string Translate(std::string_view argument);

 private:
  std::vector<std::string> paths_;
};

}  // namespace dos
