// The translation of a response file's text for a host program, on any
// bytes: one line per word, every line UTF-8 and without a blank or a line
// break inside.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/process/host_arguments.h"
#include "platform/text/argument_words.h"
#include "platform/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool reset = [] {
    dos::ResetMachine();
    return true;
  }();
  (void)reset;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string translated = dos::HostResponseText(text);
  std::size_t lines = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = translated.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string_view line = std::string_view(translated).substr(start, end - start);
    if (line.empty() || line.find_first_of(" \t\r") != std::string_view::npos) __builtin_trap();
    for (std::size_t at = 0; at < line.size();) {
      if (dos::DecodeUtf8(line, at) < 0) __builtin_trap();
    }
    ++lines;
  }
  if (start != translated.size() || lines != dos::SplitArguments(text).size()) __builtin_trap();
  return 0;
}
