// A terminal of 80 x 24 is asked to grow to 80 x 25 before anything else is
// sent, and gets its old size back however the program ends; where it can
// not grow (tmux, the Linux console) or does not, the message is shown.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/pty_terminal.h"

namespace {

using test::PtyTerminal;

const std::string Grow = "\x1b[8;25;80t";
const std::string GiveBack = "\x1b[8;24;80t";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Window-size requests of any size.
std::size_t SizeRequests(const std::string& text) {
  static const std::regex request("\x1b\\[8;[0-9]+;[0-9]+t");
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), request), {}));
}

TEST(TerminalSizeRequestTest, ARequestOnlyWhereTheTerminalCanGrow) {
  struct Case {
    std::vector<std::string> env;
    bool asks;
    bool grows;
  };
  const Case cases[] = {
      {{"TERM=xterm"}, true, true},
      {{"TERM=xterm-256color"}, true, false},  // a maximized window, say
      {{"TERM=screen-256color", "TMUX=/tmp/tmux-1000/default,1,0"}, false, false},
      {{"TERM=tmux-256color"}, false, false},
      {{"TERM=linux"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env[0] + (c.env.size() > 1 ? " " + c.env[1] : ""));
    PtyTerminal terminal({PLATFORM_DEMO_BINARY}, 80, 24, c.env);
    ASSERT_TRUE(terminal.Started());
    if (c.asks) {
      ASSERT_TRUE(terminal.WaitFor(Grow));
      // Before anything else is said.
      EXPECT_EQ(terminal.Output().rfind(Grow, 0), 0u);
    }
    if (c.grows) {
      terminal.Resize(80, 25);
    } else {
      ASSERT_TRUE(terminal.WaitFor("This one is 80 x 24: please enlarge it."));
      terminal.Resize(80, 25);
    }
    ASSERT_TRUE(terminal.WaitFor("Press keys"));
    terminal.Send("\x1b");
    const int status = terminal.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string& out = terminal.Output();
    EXPECT_EQ(SizeRequests(out), c.asks ? 1u + c.grows : 0u);
    EXPECT_EQ(out.find("enlarge") == std::string::npos, c.grows);
    if (c.grows) {
      EXPECT_GT(out.rfind(GiveBack), out.rfind("Goodbye.")) << "given back at the end";
    }
  }
}

// A terminal that does not show the screen is never asked: TERM=dumb, or
// output to a pipe (the stream backend).
TEST(TerminalSizeRequestTest, NoRequestWhereTheScreenIsNotShown) {
  const struct {
    const char* term;
    std::string command;
    const char* shown;
  } cases[] = {
      {"TERM=dumb", std::string("exec ") + PLATFORM_DEMO_BINARY, "can not move its cursor"},
      {"TERM=xterm", std::string(PLATFORM_DEMO_BINARY) + " | cat", "Goodbye."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PtyTerminal terminal({"/bin/sh", "-c", c.command}, 80, 24, {c.term});
    terminal.Send("\x1b\n");
    ASSERT_TRUE(terminal.WaitFor(c.shown)) << terminal.Output();
    ASSERT_NE(terminal.WaitForEnd(), -1);
    EXPECT_EQ(SizeRequests(terminal.Output()), 0u);
  }
}

TEST(TerminalSizeRequestTest, EveryEndGivesTheOldSizeBack) {
  struct Case {
    const char* key;  // nullptr: SIGTERM
    int signal;       // the one the program dies of, or 0
    int code;
  };
  const Case cases[] = {
      {"\x1b", 0, 0}, {"q", 0, 3}, {"f", 0, 2}, {"a", SIGABRT, 0}, {nullptr, SIGTERM, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key != nullptr ? c.key : "SIGTERM");
    PtyTerminal terminal({PLATFORM_DEMO_BINARY}, 80, 24, {"TERM=xterm"});
    ASSERT_TRUE(terminal.WaitFor(Grow));
    terminal.Resize(80, 25);
    ASSERT_TRUE(terminal.WaitFor("Press keys"));
    const std::size_t shown = terminal.Output().size();
    if (c.key != nullptr) {
      terminal.Send(c.key);
    } else {
      kill(terminal.Pid(), SIGTERM);
    }
    const int status = terminal.WaitForEnd();
    if (c.signal != 0) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
    EXPECT_EQ(Count(terminal.Output().substr(shown), GiveBack), 1u);
  }
}

TEST(TerminalSizeRequestTest, ASizeThePlayerSetIsKept) {
  PtyTerminal terminal({PLATFORM_DEMO_BINARY}, 80, 24, {"TERM=xterm"});
  ASSERT_TRUE(terminal.WaitFor(Grow));
  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitFor("Press keys"));
  const std::size_t shown = terminal.Output().size();
  terminal.Resize(100, 30);
  ASSERT_TRUE(terminal.WaitFor("Press keys", shown));  // drawn again
  terminal.Send("\x1b");
  ASSERT_NE(terminal.WaitForEnd(), -1);
  EXPECT_EQ(SizeRequests(terminal.Output()), 1u);
}

// Quarvel's own STARTUP run has the terminal while the first run waits: the
// size asked for stays, and the old one comes back once, at the very end.
TEST(TerminalSizeRequestTest, TheSizeStaysWhileAChildRuns) {
  test::TempDir dir;
  std::string cfg = test::ValidConfig();
  test::PutByte(cfg, 0, 5);  // never network
  test::PutText(cfg, 448, dir.Dos());
  dir.Write("QUARVEL.CFG", cfg);
  PtyTerminal terminal({QUARVEL_BINARY}, 80, 24, {"TERM=xterm", "HOME=" + dir.Path().string()});
  ASSERT_TRUE(terminal.WaitFor(Grow));
  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitFor("Play by yourself")) << terminal.Output();
  EXPECT_EQ(SizeRequests(terminal.Output()), 1u);
  terminal.Send("\x1b");
  const int status = terminal.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 200);
  EXPECT_EQ(SizeRequests(terminal.Output()), 2u);
  EXPECT_EQ(Count(terminal.Output(), GiveBack), 1u);
}

}  // namespace
