// The whole cycle in a real terminal (tmux, 80 x 25): `quarvel` typed at a
// shell prompt, the launch questions, a recording engine started by the
// launch batch file, then the shell prompt again (load once) or the
// questions again (reloading), and the terminal clean afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dos/files.h"
#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/stand_in.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

// As the pane shows it: capture-pane drops the blank after it.
constexpr const char* Prompt = "cycle-test$";

class CycleTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    fs::create_directories(home_.Path() / "wads");
    home_.Write("wads/e1m1.wad", "PWAD");
  }

  // No network; DOOM is installed in the home, so the reloading form finds
  // QUARVEL.CFG again after DOOMTMP.BAT has changed there.
  void Config(std::uint8_t reloadMode) const {
    std::string cfg = test::ValidConfig();
    test::PutByte(cfg, 0, 5);
    test::PutText(cfg, 448, home_.Dos());
    test::PutByte(cfg, 497, reloadMode);
    home_.Write("QUARVEL.CFG", cfg);
  }
  [[nodiscard]] std::string EngineBody() const {
    return test::RecordArguments(home_.Path() / "engine-args") + "\n" +
           test::RecordDirectory(home_.Path() / "engine-dirs") + "\necho ENGINE RAN";
  }
  // An interactive shell in the home with the built program first on PATH
  // (after `first`, when given).
  [[nodiscard]] std::string Shell(const std::string& first = "") const {
    const std::string home = home_.Path().string();
    const std::string build = fs::path(QUARVEL_BINARY).parent_path().string();
    return "(cd '" + home + "' && exec env HOME='" + home + "' XDG_CONFIG_HOME='" + home +
           "/config' PATH='" + (first.empty() ? "" : first + ":") + build + ":" + home +
           "/bin:/usr/bin:/bin' PS1='" + Prompt + " ' sh -i)";
  }
  // DOOM is the recording engine, named in the host configuration.
  void UseEngine() const {
    test::WriteStandIn(home_.Path() / "engine", EngineBody());
    home_.Write("config/quarvel/host.ini",
                "[commands]\ndoom = " + (home_.Path() / "engine").string() + "\n");
  }
  // Waits until the shell's prompt is back after the program (keys typed
  // ahead would go to the program), then reads $?.
  static std::string ExitCodeAtThePrompt(const test::TmuxPane& pane) {
    test::TmuxPane::WaitUntil([&] { return AtThePrompt(pane); });
    pane.Keys("'echo CODE=$?' Enter");
    std::string code = "(no prompt)";
    test::TmuxPane::WaitUntil([&] {
      const std::string text = pane.Text();
      const auto at = text.find("\nCODE=");
      if (at != std::string::npos) code = text.substr(at + 6, text.find('\n', at + 1) - at - 6);
      return at != std::string::npos;
    });
    return code;
  }
  // True when the shell waits at its prompt: the pane's last line.
  static bool AtThePrompt(const test::TmuxPane& pane) {
    std::string text = pane.Text();
    text.erase(text.find_last_not_of('\n') + 1);
    return text.substr(text.rfind('\n') + 1) == Prompt;
  }
  // Clears the screen, and waits until it is clear, so that the last run's
  // questions are not taken for the next one's; then types `keys`.
  static void ClearThenType(const test::TmuxPane& pane, const std::string& keys) {
    pane.Keys("clear Enter");
    test::TmuxPane::WaitUntil([&] {
      return pane.Text().find("Play by yourself") == std::string::npos && AtThePrompt(pane);
    });
    pane.Keys(keys);
  }
  static void AnswerTheQuestions(const test::TmuxPane& pane) {
    for (const char* question :
         {"Play by yourself", "Which Episode do you want to play?",
          "Which Map do you want to warp to?", "Which skill level do you want to play?"}) {
      ASSERT_TRUE(pane.WaitFor(question)) << question << "\n" << pane.Text();
      pane.Keys("Enter");
    }
  }
  // The terminal as a shell expects it, still inside the test's shell.
  static void ExpectCleanTerminal(const test::TmuxPane& pane) {
    EXPECT_EQ(pane.Flag("cursor_flag"), "1\n");
    const std::string styled = pane.Styled();
    const auto at = styled.rfind(Prompt);
    ASSERT_NE(at, std::string::npos);
    const std::string before =
        styled.substr(styled.rfind('\n', at) + 1, at - styled.rfind('\n', at) - 1);
    EXPECT_TRUE(before.empty() || before == "\x1b[39m\x1b[49m" || before == "\x1b[0m")
        << testing::PrintToString(before);
  }
  [[nodiscard]] std::string HomeFile(const std::string& name) const { return home_.Read(name); }

  test::TempDir home_;
};

TEST_F(CycleTerminalTest, LoadOnceGoesFromThePromptThroughTheGameBackToThePrompt) {
  Config(1);
  // DOOM as a host command, the WAD on a drive of the host configuration.
  test::WriteStandIn(home_.Path() / "engine", EngineBody());
  home_.Write("config/quarvel/host.ini",
              "[drives]\nD = " + (home_.Path() / "wads").string() +
                  "\n[commands]\ndoom = " + (home_.Path() / "engine").string() + " -nosound\n");
  test::TmuxPane pane(Shell());
  ASSERT_TRUE(pane.WaitFor(Prompt));
  pane.Keys("\"quarvel -file 'D:\\\\E1M1.WAD'\" Enter");
  AnswerTheQuestions(pane);
  EXPECT_EQ(ExitCodeAtThePrompt(pane), "0") << pane.Text();
  EXPECT_EQ(HomeFile("engine-args"), "-nosound\n-episode\n1\n-skill\n4\n-file\n" +
                                         (home_.Path() / "wads" / "e1m1.wad").string() + "\n");
  EXPECT_EQ(HomeFile("engine-dirs"), home_.Path().string() + "\n");
  ExpectCleanTerminal(pane);
  pane.Keys("exit Enter");
  pane.ExpectGivenBack();
}

// The shell's UTF-8 arguments are CP437 in the batch files (a character
// CP437 lacks is '?'), and the engine gets them back in UTF-8.
TEST_F(CycleTerminalTest, ArgumentsAreCp437InDosAndUtf8OnTheHost) {
  Config(1);
  test::WriteStandIn(home_.Path() / "engine", EngineBody());
  home_.Write("config/quarvel/host.ini",
              "[commands]\ndoom = " + (home_.Path() / "engine").string() + "\n");
  home_.Write("start.sh", "exec quarvel -nosound 'caf\xC3\xA9' '\xE6\x97\xA5\xE6\x9C\xAC'\n");
  test::TmuxPane pane(Shell());
  ASSERT_TRUE(pane.WaitFor(Prompt));
  pane.Keys("'sh start.sh' Enter");
  AnswerTheQuestions(pane);
  EXPECT_EQ(ExitCodeAtThePrompt(pane), "0") << pane.Text();
  EXPECT_NE(HomeFile("doomrun.bat").find("quarvel STARTUP -nosound caf\x82 ??      \r\n"),
            std::string::npos);
  EXPECT_NE(HomeFile("doomtmp.bat").find("\r\ndoom -episode 1 -skill 4 -nosound caf\x82 ??\r\n"),
            std::string::npos);
  EXPECT_EQ(HomeFile("engine-args"), "-episode\n1\n-skill\n4\n-nosound\ncaf\xC3\xA9\n??\n");
  ExpectCleanTerminal(pane);
  pane.Keys("exit Enter");
  pane.ExpectGivenBack();
}

TEST_F(CycleTerminalTest, ReloadingComesBackToTheQuestionsUntilEsc) {
  Config(2);
  // An engine of the user's own is named in the host configuration: it wins
  // over the engines installed on the host.
  test::WriteStandIn(home_.Path() / "bin" / "doom", EngineBody());
  home_.Write("config/quarvel/host.ini",
              "[commands]\ndoom = " + (home_.Path() / "bin" / "doom").string() + "\n");
  test::TmuxPane pane(Shell());
  ASSERT_TRUE(pane.WaitFor(Prompt));
  pane.Keys("quarvel Enter");
  AnswerTheQuestions(pane);
  ASSERT_TRUE(pane.WaitFor("Press any key to continue . . .")) << pane.Text();
  EXPECT_NE(pane.Text().find("Re-Loading Quarvel now."), std::string::npos);
  EXPECT_EQ(HomeFile("engine-args"), "-episode\n1\n-skill\n4\n");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Play by yourself")) << pane.Text();
  pane.Keys("Escape");
  EXPECT_EQ(ExitCodeAtThePrompt(pane), "200") << pane.Text();
  EXPECT_EQ(HomeFile("engine-dirs"), home_.Path().string() + "\n");
  ExpectCleanTerminal(pane);
  pane.Keys("exit Enter");
  pane.ExpectGivenBack();
}

// Standard input from a file or a pipe: the stuffed "doomrun" and Enter come
// first, and the keys read from it answer the questions of the STARTUP run.
TEST_F(CycleTerminalTest, KeysFromAFileOrAPipeComeAfterTheStuffedOnes) {
  Config(1);
  UseEngine();
  home_.Write("keys", "\r\r\r\r");
  for (const char* start : {"quarvel < keys", "cat keys | quarvel"}) {
    SCOPED_TRACE(start);
    fs::remove(home_.Path() / "engine-args");
    test::TmuxPane pane(Shell());
    ASSERT_TRUE(pane.WaitFor(Prompt));
    pane.Keys("'" + std::string(start) + "' Enter");
    EXPECT_EQ(ExitCodeAtThePrompt(pane), "0") << pane.Text();
    EXPECT_EQ(HomeFile("engine-args"), "-episode\n1\n-skill\n4\n");
    EXPECT_EQ(pane.Text().find("Bad command or file name"), std::string::npos) << pane.Text();
  }
}

// Ctrl+C at a question of a STARTUP run ends the whole cycle as Esc does: no
// game, not the last one either, the terminal clean, the shell's code for it.
TEST_F(CycleTerminalTest, CtrlCAtAQuestionStartsNoGame) {
  for (const std::uint8_t reloadMode : {1, 2}) {
    SCOPED_TRACE(reloadMode == 1 ? "load once" : "reloading");
    Config(reloadMode);
    UseEngine();
    fs::remove(home_.Path() / "engine-dirs");
    test::TmuxPane pane(Shell());
    ASSERT_TRUE(pane.WaitFor(Prompt));
    pane.Keys("quarvel Enter");
    AnswerTheQuestions(pane);
    if (reloadMode == 1) {
      ASSERT_EQ(ExitCodeAtThePrompt(pane), "0") << pane.Text();
      ClearThenType(pane, "quarvel Enter");
    } else {
      ASSERT_TRUE(pane.WaitFor("Press any key to continue . . .")) << pane.Text();
      pane.Keys("Enter");
    }
    // At the first question, and at the last.
    ASSERT_TRUE(pane.WaitFor("Play by yourself")) << pane.Text();
    pane.Keys("C-c");
    EXPECT_EQ(ExitCodeAtThePrompt(pane), "130") << pane.Text();
    ClearThenType(pane, "quarvel Enter");
    for (const char* question : {"Play by yourself", "Which Episode do you want to play?",
                                 "Which Map do you want to warp to?"}) {
      ASSERT_TRUE(pane.WaitFor(question)) << question << "\n" << pane.Text();
      pane.Keys("Enter");
    }
    ASSERT_TRUE(pane.WaitFor("Which skill level do you want to play?")) << pane.Text();
    pane.Keys("C-c");
    EXPECT_EQ(ExitCodeAtThePrompt(pane), "130") << pane.Text();
    EXPECT_EQ(HomeFile("engine-dirs"), home_.Path().string() + "\n");
    ExpectCleanTerminal(pane);
    pane.Keys("exit Enter");
    pane.ExpectGivenBack();
  }
}

// A STARTUP run that fails (here its disk is full when it writes the launch
// batch) starts no game, its report stays readable until a key, and the last
// game's launch batch is kept for "Replay last options".
TEST_F(CycleTerminalTest, AFailedStartupRunIsSeenStartsNoGameAndLosesNothing) {
  Config(1);
  UseEngine();
  // The STARTUP runs find this program first on PATH, through a wrapper that
  // fills the disk when told to.
  test::WriteStandIn(home_.Path() / "wrap" / "quarvel",
                     "if [ \"$1\" = STARTUP ] && [ -e full ]; then trap '' XFSZ; ulimit -f 0; fi\n"
                     "exec '" +
                         std::string(QUARVEL_BINARY) + "' \"$@\"");
  test::TmuxPane pane(Shell(home_.Path().string() + "/wrap"));
  ASSERT_TRUE(pane.WaitFor(Prompt));
  pane.Keys("quarvel Enter");
  AnswerTheQuestions(pane);
  ASSERT_EQ(ExitCodeAtThePrompt(pane), "0") << pane.Text();
  const std::string lastGame = HomeFile("doomtmp.bat");
  ASSERT_FALSE(lastGame.empty());

  ClearThenType(pane, "'touch full' Enter quarvel Enter");
  AnswerTheQuestions(pane);
  ASSERT_TRUE(pane.WaitFor("ended with exit code 101. Press a key to continue.")) << pane.Text();
  // Drawn over at once, it would be gone now.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(pane.Text().find("Runtime error 101 (Disk write error) at DOOMTMP.BAT"),
            std::string::npos)
      << pane.Text();
  EXPECT_FALSE(AtThePrompt(pane)) << pane.Text();
  pane.Keys("Enter");
  EXPECT_EQ(ExitCodeAtThePrompt(pane), "101") << pane.Text();
  EXPECT_EQ(HomeFile("engine-dirs"), home_.Path().string() + "\n");
  EXPECT_EQ(HomeFile("doomtmp.bat"), lastGame);
  ExpectCleanTerminal(pane);

  // The last game is there to be played again.
  ClearThenType(pane, "'rm full' Enter quarvel Enter");
  ASSERT_TRUE(pane.WaitFor("Replay last options")) << pane.Text();
  pane.Keys("Down Down Enter");
  EXPECT_EQ(ExitCodeAtThePrompt(pane), "0") << pane.Text();
  EXPECT_EQ(HomeFile("engine-dirs"), home_.Path().string() + "\n" + home_.Path().string() + "\n");
  EXPECT_EQ(HomeFile("engine-args"), "-episode\n1\n-skill\n4\n-episode\n1\n-skill\n4\n");
}

}  // namespace
