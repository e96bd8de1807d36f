/*
 * Turns host.ini text into a HostConfig and holds the one configuration in force for the process.
 * ParseHostConfig walks the text line by line, remembers the current section and writes each
 * setting straight into the caller's config, handing [network] lines to ReadNetworkSetting.
 * Parsing does not touch the configuration in force: SetHostConfig puts one there, and the
 * found-game functions then change it in place. SetHostConfig replaces the whole object, so
 * discovery results recorded before it are lost unless the new config carries them.
 */
#include "platform/host/host_config.h"

#include <utility>

#include "doom/ascii_case.h"
#include "platform/host/netgame_address.h"
#include "platform/names/dos_names.h"
#include "platform/posix/remembered_stat.h"
#include "platform/posix/xdg_dirs.h"
#include "platform/text/argument_words.h"
#include "platform/text/decimal.h"
#include "platform/text/utf8.h"

namespace dos {

namespace {

HostConfig current;

// The carriage return counts as blank, so a file with CRLF line ends reads like one with LF. Text
// of blanks only gives an empty string.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// One setting of [network]; returns what is wrong with it, or empty.
std::string ReadNetworkSetting(const std::string& name, const std::string& value,
                               NetworkConfig& network) {
  if (name == "port") {
    // The port below is where instances find each other (see netgame_meeting.h).
    const auto port = ReadDecimal(value, MinimumNetgamePort, 65535);
    if (!port) return "port is a number 1025..65535";
    network.port = *port;
  } else if (name == "join") {
    if (!IsNetgameAddress(value)) return "join is a host name or IPv4 address, with :port or not";
    network.join = value;
  } else if (name == "role") {
    const std::string role = AsciiLower(value);
    if (role == "auto") {
      network.role = NetgameRole::Auto;
    } else if (role == "host") {
      network.role = NetgameRole::Host;
    } else if (role == "join") {
      network.role = NetgameRole::Join;
    } else {
      return "role is auto, host or join";
    }
  } else if (name == "arguments") {
    // The new list replaces an earlier one; a second arguments line does not add to the first.
    network.arguments = SplitArguments(value);
  } else {
    return "the [network] section knows port, join, role and arguments";
  }
  return {};
}

}  // namespace

// Settings the text does not name keep what `config` held on entry, so defaults come from the
// caller. On an error the lines before the bad one have already been written into `config`.
std::optional<HostConfigError> ParseHostConfig(std::string_view text, std::string_view fileName,
                                               HostConfig& config) {
  std::string section;
  int lineNumber = 0;
  std::size_t start = 0;
  // With `<=` the text after the last newline counts as a line even when empty. For "a\n" (size 2)
  // start goes 0, 2, 3: the pass at 2 sees an empty line and skips it, and 3 ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    // The file's bytes reach the terminal only as visible escapes.
    auto fail = [&](std::string_view why) {
      return HostConfigError{VisibleText(fileName) + ":" + std::to_string(lineNumber) + ": " +
                             std::string(why) + ": \"" + VisibleText(line) + "\""};
    };
    // Comments are known only by a line's first character; a '#' or ';' further on belongs to the
    // value.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      // A lone "[" fails here too, so the line has at least two characters below and size() - 2
      // cannot wrap.
      if (line.back() != ']') return fail("a section name must end in ']'");
      section = AsciiLower(Trim(std::string_view(line).substr(1, line.size() - 2)));
      if (section != "drives" && section != "commands" && section != "dosbox" &&
          section != "network" && section != "display") {
        return fail(
            "unknown section (known: [drives], [commands], [dosbox], [network], [display])");
      }
      continue;
    }
    // The first '=' splits the line, so a value may itself contain '='.
    const auto equals = line.find('=');
    if (equals == std::string::npos) return fail("expected 'name = value'");
    const std::string name = Trim(std::string_view(line).substr(0, equals));
    const std::string value = Trim(std::string_view(line).substr(equals + 1));
    if (name.empty() || value.empty()) return fail("expected 'name = value'");
    if (section.empty()) return fail("a setting must follow a section such as [commands]");
    if (section == "drives") {
      // name[0] exists because empty names were refused above; the folded letter is also the map's
      // key.
      const char letter = names::FoldChar(name[0]);
      if (name.size() != 1 || letter < 'A' || letter > 'Z' || letter == 'C') {
        return fail("a drive is one letter A..Z other than C");
      }
      if (value.front() != '/') return fail("a drive's directory must be an absolute host path");
      config.drives[letter] = value;
    } else if (section == "commands") {
      if (name.find_first_of(" \t\\/:.") != std::string::npos) {
        return fail("a command name is a DOS program name without extension");
      }
      config.commands[CommandKey(name)] = SplitArguments(value);
    } else if (section == "dosbox") {
      if (AsciiLower(name) != "command") return fail("the [dosbox] section knows only 'command'");
      config.dosbox = SplitArguments(value);
    } else if (section == "display") {
      const std::string engines = AsciiLower(value);
      if (AsciiLower(name) != "engines") return fail("the [display] section knows only 'engines'");
      if (engines != "auto" && engines != "always") return fail("engines is auto or always");
      config.enginesWithoutDisplay = engines == "always";
    } else if (auto why = ReadNetworkSetting(AsciiLower(name), value, config.network);
               !why.empty()) {
      return fail(why);
    }
  }
  return std::nullopt;
}

std::string HostConfigPath() {
  const std::string base = XdgConfigHome();
  // An empty base stays empty, since adding the suffix would name a file under the root directory.
  return base.empty() ? base : base + "/quarvel/host.ini";
}

std::string CommandKey(std::string_view name) { return AsciiLower(std::string(name)); }

const HostConfig& CurrentHostConfig() { return current; }

void SetHostConfig(HostConfig config) { current = std::move(config); }

void SetFoundGameCommand(const std::string& key, FoundGameCommand command) {
  // The key is used as given, without folding its case here, and an earlier entry under it is
  // replaced.
  current.found[key] = std::move(command);
}
void NoteGamesFoundFor(const std::string& folder) {
  current.foundFor = folder;
  current.foundInStretch = host::StatStretch();
}

bool GamesFoundFor(const std::string& folder) {
  // Zero stands for no stretch and so never matches, even if StatStretch gives 0 now. A reset
  // configuration therefore answers false until NoteGamesFoundFor has run again.
  return current.foundInStretch != 0 && current.foundInStretch == host::StatStretch() &&
         current.foundFor == folder;
}

void ResetHostConfig() { current = HostConfig{}; }

}  // namespace dos
