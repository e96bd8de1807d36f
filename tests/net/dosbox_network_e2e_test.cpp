// DOOM's own DOS network drivers run in DOSBox with DOSBox's networking set
// up: IPX over UDP, a COM port that is a null-modem cable or a modem.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/host_config_file.h"
#include "net/net_machines.h"
#include "net/net_player.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/shell/command_interpreter.h"
#include "support/harness.h"
#include "support/host_tools.h"
#include "support/stand_in.h"

namespace {

namespace fs = std::filesystem;

// Waits 55 BIOS ticks (3 s) on the tick count at 0040:006C, then exits
// with 0. (INT 15h's wait stops DOSBox 0.74's IPX from working.)
const char WaitThreeSecondsCom[] =
    "\xB8\x40\x00\x8E\xC0\x26\x8B\x1E\x6C\x00\x26\xA1\x6C\x00\x29\xD8\x3D\x37\x00\x72\xF5"
    "\xB8\x00\x4C\xCD\x21";

class DosBoxNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    net_test::Machines::MoveHereWherePossible();
    test::ResetAll();
    for (const char* driver : {"sersetup.exe", "ipxsetup.exe"}) {
      dir_.Write(std::string("doom/") + driver, std::string("MZ\x90\0", 4));
    }
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    dos::ResetHostConfig();
  }
  // host.ini with this DOSBox command and [network] settings; DOOM's
  // directory current.
  void Configure(const std::string& dosbox, const std::string& network) const {
    dir_.Write("config/quarvel/host.ini",
               "[dosbox]\ncommand = " + dosbox + "\n[network]\n" + network + "\n");
    setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
    ASSERT_EQ(dos::LoadHostConfig(), "");
    ASSERT_EQ(dos::ChangeDir(dir_.Dos() + "\\DOOM"), 0);
  }
  test::TempDir dir_;
};

TEST_F(DosBoxNetwork, TheDriversFindTheirNetworkInDosBox) {
  const struct {
    const char* network;  // host.ini [network]
    const char* typed;
    const char* setUp;    // DOSBox commands before the program, one per line
    const char* program;  // the program's line, after DOOM's directory
  } cases[] = {
      {"port = 3000\nrole = host", "ipxsetup -port 3 -nodes 2 -skill 4",
       "config -set ipx ipx=true\nipxnet startserver 3003\n",
       "IPXSETUP.EXE -port 3 -nodes 2 -skill 4"},
      {"port = 3000\njoin = 10.0.0.5", "ipxsetup -port 3 -nodes 4",
       "config -set ipx ipx=true\nipxnet connect 10.0.0.5 3003\n", "IPXSETUP.EXE -port 3 -nodes 4"},
      {"port = 3000\nrole = host", "sersetup -com2 -skill 4",
       "config -set serial serial2=nullmodem port:3000\n", "SERSETUP.EXE -com2 -skill 4"},
      {"join = 10.0.0.5:4000", "sersetup -com4 -deathmatch",
       "config -set serial serial4=nullmodem server:10.0.0.5 port:4000\n",
       "SERSETUP.EXE -com4 -deathmatch"},
      {"port = 3000", "sersetup -com1 -episode 2 -answer",
       "config -set serial serial1=modem listenport:3000\n",
       "SERSETUP.EXE -com1 -episode 2 -answer"},
      {"port = 3000", "sersetup -com3 -skill 2 -dial *70,10.0.0.9",
       "config -set serial serial3=modem\n", "SERSETUP.EXE -com3 -skill 2 -dial 10.0.0.9:3000"},
  };
  const fs::path log = dir_.Path() / "dosbox-args";
  test::WriteStandIn(dir_.Path() / "dosbox", test::RecordArguments(log));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    fs::remove(log);
    Configure((dir_.Path() / "dosbox").string(), c.network);
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    std::string expected = "-c\ncd \\" + dir_.Dos().substr(3) + "\\DOOM\n";
    for (std::string_view rest = c.setUp; !rest.empty();) {
      const auto end = rest.find('\n');
      expected += "-c\n" + std::string(rest.substr(0, end + 1));
      rest.remove_prefix(end + 1);
    }
    expected += "-c\n" + dir_.Dos() + "\\DOOM\\" + c.program + "\n-c\nexit\n";
    const std::string got = dir_.Read("dosbox-args");
    ASSERT_NE(got.find(expected), std::string::npos) << got;
  }
}

TEST_F(DosBoxNetwork, ANumberThatIsNoAddressNeverReachesDosBox) {
  const fs::path log = dir_.Path() / "dosbox-args";
  test::WriteStandIn(dir_.Path() / "dosbox", test::RecordArguments(log));
  Configure((dir_.Path() / "dosbox").string(), "port = 3000");
  dos::CommandInterpreter interpreter;
  interpreter.RunLine("sersetup -com2 -dial 555;1");
  EXPECT_TRUE(test::ScreenShows("Cannot dial \"555;1\": the number must be a host name or IPv4"));
  EXPECT_FALSE(fs::exists(log));
  EXPECT_EQ(interpreter.ErrorLevel(), 1);
}

// The host learns that another program holds the game's port before it
// announces itself, and DOSBox does not start.
TEST_F(DosBoxNetwork, AHostWhosePortIsTakenSaysWhichAndStartsNothing) {
  const int base = 2342 + net_test::FreshPortOffset();
  const struct {
    int port;  // host.ini's port
    const char* typed;
    int held;  // the game's port, taken
    bool tcp;
    const char* change;  // what the player is told to change
  } cases[] = {
      {base, "ipxsetup -port 3 -nodes 2", base + 3, false, "Choose another IPX port, or another"},
      {base + 10, "sersetup -com2 -skill 4", base + 10, true, "Change port = in the [network]"},
      {base + 20, "sersetup -com1 -answer", base + 20, true, "Change port = in the [network]"},
  };
  const fs::path log = dir_.Path() / "dosbox-args";
  test::WriteStandIn(dir_.Path() / "dosbox", test::RecordArguments(log));
  net_test::Machines others;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(others.HoldPortHere(c.held, c.tcp));
    Configure((dir_.Path() / "dosbox").string(),
              "port = " + std::to_string(c.port) + "\nrole = host");
    dos::CommandInterpreter interpreter;
    interpreter.RunLine(c.typed);
    EXPECT_TRUE(test::ScreenShows(std::string("Cannot host: ") + (c.tcp ? "TCP" : "UDP") +
                                  " port " + std::to_string(c.held) +
                                  " is taken by another program on this machine."));
    EXPECT_TRUE(test::ScreenShows(c.change));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(interpreter.ErrorLevel(), 1);
  }
}

// Two real DOSBox instances started together: one hosts DOSBox's IPX
// network, the other joins, and an IPX ping from each reaches the other.
TEST_F(DosBoxNetwork, TwoRealDosBoxesShareOneIpxNetwork) {
  const std::string dosbox = test::FindProgram("dosbox");
  if (dosbox.empty()) GTEST_SKIP() << "dosbox is not installed";
  const int port = 2342 + net_test::FreshPortOffset();
  for (const char* side : {"one", "two"}) {
    const fs::path home = dir_.Path() / side;
    fs::create_directories(home / "doom");
    fs::create_directories(home / "config" / "quarvel");
    std::ofstream(home / "doom" / "ipxsetup.com", std::ios::binary)
        .write(WaitThreeSecondsCom, sizeof WaitThreeSecondsCom - 1);
    // After the program, the joining DOSBox writes its IPX ping to NET.TXT;
    // the hosting one waits once more and writes its server's status (a
    // server's own ping never ends in DOSBox 0.74). "-c exit" goes last.
    test::WriteStandIn(
        home / "dosbox",
        "n=$#; i=0\nfor a do shift; i=$((i+1)); [ $i -ge $((n-1)) ] || set -- \"$@\" \"$a\"; done\n"
        "case \"$*\" in *'ipxnet connect'*) set -- \"$@\" -c 'ipxnet ping > NET.TXT';;\n"
        "*) set -- \"$@\" -c IPXSETUP -c 'ipxnet status > NET.TXT';; esac\n"
        "HOME='" +
            home.string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec timeout 30 " +
            dosbox + " \"$@\" -c exit > '" + (home / "dosbox.log").string() + "' 2>&1");
    std::ofstream(home / "config" / "quarvel" / "host.ini")
        << "[dosbox]\ncommand = " << (home / "dosbox").string() << "\n[network]\nport = " << port
        << "\n";
  }
  // Each player is a process of its own, as two users' Quarvels would be.
  pid_t players[2] = {};
  int index = 0;
  for (const char* side : {"one", "two"}) {
    const fs::path home = dir_.Path() / side;
    players[index++] = fork();
    if (players[index - 1] == 0) {
      setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      test::ResetAll();
      if (!dos::LoadHostConfig().empty() ||
          dos::ChangeDir(dos::DosPathOf((home / "doom").string())) != 0) {
        _exit(90);
      }
      dos::CommandInterpreter interpreter;
      interpreter.RunLine("ipxsetup -port 0 -nodes 2");
      _exit(interpreter.ErrorLevel());
    }
  }
  for (pid_t player : players) {
    int status = 0;
    waitpid(player, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // The joiner's ping is answered by the host, whose server lists both.
  const std::string one = dir_.Read("one/doom/NET.TXT");
  const std::string two = dir_.Read("two/doom/NET.TXT");
  const std::string& ping = one.find("Sending broadcast ping") != std::string::npos ? one : two;
  const std::string& status = &ping == &one ? two : one;
  EXPECT_NE(ping.find("Response from "), std::string::npos) << ping;
  EXPECT_NE(status.find("Server status: ACTIVE"), std::string::npos) << status;
  const auto connections = status.find("List of active connections:");
  ASSERT_NE(connections, std::string::npos) << status;
  std::size_t listed = 0;
  for (auto at = status.find(" from port ", connections); at != std::string::npos;
       at = status.find(" from port ", at + 1)) {
    ++listed;
  }
  EXPECT_EQ(listed, 2U) << status;
}

}  // namespace
