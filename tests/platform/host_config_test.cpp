/*
 * Feeds host.ini text to ParseHostConfig and checks either the HostConfig it fills or the error it
 * returns. The parser gets the text, a file name used only in messages here, and the configuration
 * to fill, so most cases need no file; the last test reads the shipped example from the source
 * tree. Each parse starts from a fresh HostConfig, so that no setting carries over from an earlier
 * one.
 */
#include "platform/host/host_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "platform/text/utf8.h"

namespace {

// Section and command names are read in any case and stored in lower case, while the drive letter
// d is stored as 'D'. Commands are split at spaces into program and arguments; a drive's path
// stays one string.
TEST(HostConfig, ReadsDrivesCommandsAndDosBox) {
  dos::HostConfig config;
  const auto error = dos::ParseHostConfig(
      "# games\n[drives]\nd = /srv/games\n\n[Commands]\nDOOM = chocolate-doom\n"
      "doom2 = chocolate-doom -iwad doom2.wad\n[dosbox]\ncommand = dosbox-x -fastlaunch\n",
      "host.ini", config);
  // The message is evaluated only if the assertion fails, so the empty optional is not
  // dereferenced on success.
  ASSERT_FALSE(error.has_value()) << error->message;
  EXPECT_EQ(config.drives.at('D'), "/srv/games");
  EXPECT_EQ(config.commands.at("doom"), (std::vector<std::string>{"chocolate-doom"}));
  EXPECT_EQ(config.commands.at("doom2"),
            (std::vector<std::string>{"chocolate-doom", "-iwad", "doom2.wad"}));
  EXPECT_EQ(config.dosbox, (std::vector<std::string>{"dosbox-x", "-fastlaunch"}));
}

TEST(HostConfig, ReadsTheNetworkSection) {
  dos::HostConfig config;
  // The defaults are checked before parsing; the text then sets other values, so that a setting
  // the parser ignored would show.
  EXPECT_EQ(config.network.port, 2342);
  EXPECT_EQ(config.network.role, dos::NetgameRole::Auto);
  const auto error = dos::ParseHostConfig(
      "[network]\nport = 3000\njoin = doom.example.org:3001\nRole = Join\n"
      "arguments = -extratics 1 -dup 2\n",
      "host.ini", config);
  ASSERT_FALSE(error.has_value()) << error->message;
  EXPECT_EQ(config.network.port, 3000);
  // The port after the host name stays part of the join string and leaves network.port at 3000.
  EXPECT_EQ(config.network.join, "doom.example.org:3001");
  EXPECT_EQ(config.network.role, dos::NetgameRole::Join);
  EXPECT_EQ(config.network.arguments, (std::vector<std::string>{"-extratics", "1", "-dup", "2"}));
}

TEST(HostConfig, ReadsTheDisplaySection) {
  // Without the setting the answer is false. When a key is repeated the last line wins: "always"
  // followed by "auto" gives false.
  for (const auto& [text, always] :
       {std::pair{"", false}, std::pair{"[Display]\nEngines = Always\n", true},
        std::pair{"[display]\nengines = always\nengines = auto\n", false}}) {
    dos::HostConfig config;
    const auto error = dos::ParseHostConfig(text, "host.ini", config);
    ASSERT_FALSE(error.has_value()) << error->message;
    EXPECT_EQ(config.enginesWithoutDisplay, always) << text;
  }
}

TEST(HostConfig, MalformedLinesAreNamed) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"[commands]\ndoom chocolate-doom\n", "host.ini:2:"},
      {"doom = x\n", "host.ini:1:"},
      {"[drives]\nC = /mnt\n", "host.ini:2:"},
      {"[drives]\nDD = /mnt\n", "host.ini:2:"},
      {"[drives]\nD = relative/dir\n", "host.ini:2:"},
      {"\n\n[colours]\n", "host.ini:3:"},
      {"[commands\n", "host.ini:1:"},
      {"[commands]\nc:\\doom = x\n", "host.ini:2:"},
      {"[dosbox]\npath = /usr/bin/dosbox\n", "host.ini:2:"},
      {"[commands]\ndoom =\n", "host.ini:2:"},
      {"[network]\nport = 80\n", "host.ini:2:"},
      {"[network]\nport = 2342x\n", "host.ini:2:"},
      {"[network]\njoin = a b\n", "host.ini:2:"},
      {"[network]\nrole = server\n", "host.ini:2:"},
      {"[network]\nplayers = 4\n", "host.ini:2:"},
      {"[display]\nengines = yes\n", "host.ini:2:"},
      {"[display]\ncheck = no\n", "host.ini:2:"},
  };
  for (const auto& c : cases) {
    dos::HostConfig config;
    const auto error = dos::ParseHostConfig(c.text, "host.ini", config);
    ASSERT_TRUE(error.has_value()) << c.text;
    // rfind with position 0 matches only at the start, so the message must begin with the file
    // name and line.
    EXPECT_EQ(error->message.rfind(c.line, 0), 0U) << error->message;
  }
}

// A malformed line is shown with its control characters (an escape sequence
// that would set the title or clear the screen, C1 controls, bytes that are
// not UTF-8) as visible escapes; other characters as they are.
TEST(HostConfig, AMalformedLineReachesTheTerminalOnlyAsVisibleText) {
  dos::HostConfig config;
  // The line has no "=", so the error quotes it. The file name carries an escape character as
  // well, since it is printed in the same message.
  const auto error =
      dos::ParseHostConfig("[commands]\ncaf\xC3\xA9 \x1B]0;owned\x07\x1B[2J\xC2\x9B\xFF\x7F end\n",
                           "host\x1B.ini", config);
  ASSERT_TRUE(error.has_value());
  // The valid two-byte letter stays as it is, but the C1 control, also valid UTF-8, is shown byte
  // by byte as \xC2\x9B.
  EXPECT_EQ(error->message,
            "host\\x1B.ini:2: expected 'name = value': "
            "\"caf\xC3\xA9 \\x1B]0;owned\\x07\\x1B[2J\\xC2\\x9B\\xFF\\x7F end\"");
  // A tab counts as a control character, while a backslash is not doubled.
  EXPECT_EQ(dos::VisibleText("C:\\DOOM \xE2\x94\x80\t"), "C:\\DOOM \xE2\x94\x80\\x09");
}

// The example installed under share/doc must stay a file users can copy: it
// reads as it is, and with every "#name = value" line switched on.
TEST(HostConfig, ShippedExampleReadsWithAndWithoutItsSettings) {
  std::ifstream in(QUARVEL_SOURCE_DIR "/doc/host.ini", std::ios::binary);
  ASSERT_TRUE(in) << "doc/host.ini";
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With multiline, ^ matches at the start of each line. Only a "#" directly followed by a name
  // and "=" is removed, so a remark such as "# games" stays a comment.
  const std::string switchedOn = std::regex_replace(
      text, std::regex("^#([A-Za-z0-9]+ *=)", std::regex::ECMAScript | std::regex::multiline),
      "$1");
  // If nothing matched, the second parse would only repeat the first and prove nothing.
  ASSERT_NE(switchedOn, text) << "the example shows no setting";

  dos::HostConfig asShipped;
  const auto error = dos::ParseHostConfig(text, "host.ini", asShipped);
  EXPECT_FALSE(error.has_value()) << error->message;
  // As shipped, the example must set no command; `doom` appears only once its line is switched on.
  EXPECT_TRUE(asShipped.commands.empty());

  dos::HostConfig allOn;
  const auto allOnError = dos::ParseHostConfig(switchedOn, "host.ini", allOn);
  EXPECT_FALSE(allOnError.has_value()) << allOnError->message;
  EXPECT_TRUE(allOn.commands.contains("doom"));
}

}  // namespace
