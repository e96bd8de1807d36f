/*
 * Turns the text of host.ini into drives, commands and network settings, and keeps one
 * process-wide configuration that the rest of the program reads. LoadHostConfig parses into a
 * separate object and installs it, then mounts its drives, only when the whole text was accepted.
 * The parser stops at the first bad line and hands [network] settings to a helper that returns the
 * complaint as text. Default commands have to be added after loading, because each load starts by
 * replacing the whole configuration.
 */
#include "platform/host_config.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/dos_names.h"
#include "platform/exec.h"
#include "platform/files.h"
#include "platform/host_bridge.h"
#include "platform/netgame_address.h"
#include "platform/utf8.h"
#include "platform/xdg_dirs.h"

namespace dos {

namespace {

HostConfig current;
constexpr auto npos = std::string::npos;

std::string Trim(std::string_view text) {
  // The carriage return counts as blank, so files with CR LF line ends parse the same.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Changes only A..Z, whatever the locale; other bytes pass through untouched.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// One setting of [network]; returns what is wrong with it, or empty.
std::string ReadNetworkSetting(const std::string& name, const std::string& value,
                               NetworkConfig& network) {
  if (name == "port") {
    // The port below is where instances find each other (see netgame_meeting.h).
    const bool digits = value.size() <= 5 && value.find_first_not_of("0123456789") == npos;
    // Five digits at most keep atoi within int. Anything else becomes 0 and fails the range test
    // below: "123456" gives 0, while "70000" is converted and refused as above 65535.
    const int port = digits ? std::atoi(value.c_str()) : 0;
    if (port < MinimumNetgamePort || port > 65535) return "port is a number 1025..65535";
    network.port = port;
  } else if (name == "join") {
    if (!IsNetgameAddress(value)) return "join is a host name or IPv4 address, with :port or not";
    network.join = value;
  } else if (name == "role") {
    const std::string role = Lower(value);
    if (role == "auto") {
      network.role = NetworkConfig::Role::Auto;
    } else if (role == "host") {
      network.role = NetworkConfig::Role::Host;
    } else if (role == "join") {
      network.role = NetworkConfig::Role::Join;
    } else {
      return "role is auto, host or join";
    }
  } else if (name == "arguments") {
    network.arguments = SplitArguments(value);
  } else {
    return "the [network] section knows port, join, role and arguments";
  }
  return {};
}

}  // namespace

std::optional<HostConfigError> ParseHostConfig(std::string_view text, std::string_view fileName,
                                               HostConfig& config) {
  std::string section;
  int lineNumber = 0;
  std::size_t start = 0;
  // The test is <= so that the last line is handled without a newline: for "a\nb" start goes 0, 2,
  // 4 and the loop ends after two lines. Text ending in a newline gives one more, empty line,
  // which is skipped.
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
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      // A lone "[" fails here, since its last character is not ']'. Past this test the line has at
      // least two characters, so size() - 2 below cannot wrap around.
      if (line.back() != ']') return fail("a section name must end in ']'");
      section = Lower(Trim(std::string_view(line).substr(1, line.size() - 2)));
      if (section != "drives" && section != "commands" && section != "dosbox" &&
          section != "network") {
        return fail("unknown section (known: [drives], [commands], [dosbox], [network])");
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
      // name[0] exists because empty names were refused above. The folded letter is both tested
      // and used as the map key.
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
      // Stored under the CommandKey form, so names differing only in ASCII case share one entry
      // and the later line replaces the earlier.
      config.commands[CommandKey(name)] = SplitArguments(value);
    } else if (section == "dosbox") {
      if (Lower(name) != "command") return fail("the [dosbox] section knows only 'command'");
      config.dosbox = SplitArguments(value);
    } else if (auto why = ReadNetworkSetting(Lower(name), value, config.network); !why.empty()) {
      return fail(why);
    }
  }
  return std::nullopt;
}

std::string HostConfigPath() {
  const std::string base = XdgConfigHome();
  return base.empty() ? base : base + "/quarvel/host.ini";
}

std::string LoadHostConfig() {
  // Reset first, so a missing file or a parse error leaves the defaults and not the settings of an
  // earlier load.
  current = HostConfig{};
  const std::string path = HostConfigPath();
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  HostConfig parsed;
  if (auto error = ParseHostConfig(text, path, parsed)) return error->message;
  current = parsed;
  for (const auto& [letter, dir] : current.drives) MountDrive(letter, dir);
  return {};
}

std::string CommandKey(std::string_view name) { return Lower(std::string(name)); }

// The reference is to the live object: a later load, reset or SetDefaultCommand changes what its
// holder sees.
const HostConfig& CurrentHostConfig() { return current; }

void SetDefaultCommand(const std::string& key, std::vector<std::string> argv) {
  // try_emplace leaves an existing entry alone and reports whether it inserted, so `discovered`
  // gets only keys added here. `key` is used as given and must already be in CommandKey form.
  if (current.commands.try_emplace(key, std::move(argv)).second) current.discovered.insert(key);
}
void ResetHostConfig() { current = HostConfig{}; }

}  // namespace dos
