/*
 * Rewrites the words of a DOS command line for a host program. ResponseCopies owns the temporary
 * files it writes and deletes them in its destructor, so the object must outlive the child that
 * reads them.
 */
#include "platform/process/host_arguments.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/host_path_bridge.h"
#include "platform/posix/host_path.h"
#include "platform/text/argument_words.h"
#include "platform/text/cp437.h"

namespace dos {

namespace {

bool LooksLikeDosPath(std::string_view text) {
  // "C:" and "C:\X" pass; "C:X" and "C:/X" do not and are converted as plain text.
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) != 0 &&
         text[1] == ':' && (text.size() == 2 || text[2] == '\\');
}

}  // namespace

std::string HostArgument(std::string_view word) {
  if (LooksLikeDosPath(word)) {
    if (std::string host = HostPathOf(word); !host.empty()) return host;
  }
  return Cp437TextToUtf8(word);
}

std::string HostResponseText(std::string_view dosText) {
  std::string translated;
  for (const auto& word : SplitArguments(dosText)) translated += HostArgument(word) + "\n";
  return translated;
}

ResponseCopies::~ResponseCopies() {
  for (const auto& path : paths_) std::remove(path.c_str());
}

std::string ResponseCopies::Translate(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '@') return HostArgument(argument);
  const std::string original = HostPathOf(argument.substr(1));
  const std::optional<std::string> text = ReadHostFile(original);
  // Without a readable file the word goes on as text, its '@' included.
  if (!text) return HostArgument(argument);
  const std::string translated = HostResponseText(*text);
  std::string pattern = TemporaryDirectory() + "/quarvel-response-XXXXXX";
  // mkstemp fills in the X's in place, so `pattern` is the real path from here on.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return HostArgument(argument);
  const bool complete =
      write(fd, translated.data(), translated.size()) == static_cast<ssize_t>(translated.size());
  close(fd);
  // Noted before the outcome of the write is looked at, so an incomplete copy is deleted too.
  paths_.push_back(pattern);
  if (!complete) return HostArgument(argument);
  return "@" + pattern;
}

}  // namespace dos
