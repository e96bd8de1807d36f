// The launch questions on terminals of other kinds (tmux, 80 x 25), checked
// byte for byte as the terminal got them: the Linux console's own sequences,
// line drawing without a UTF-8 locale, NO_COLOR's monochrome display, and a
// dumb terminal refused with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/config_bytes.h"
#include "support/harness.h"
#include "support/pcx_fixture.h"
#include "support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;

class TerminalKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string cfg = test::ValidConfig();
    test::PutByte(cfg, 0, 5);  // never network
    test::PutText(cfg, 448, dir_.Dos());
    // The default colours: frame white on black, items black on green.
    const std::uint8_t colors[9] = {0x10, 0x17, 0x20, 0x0F, 0x1F, 0x20, 0x2F, 0x0C, 0x00};
    for (int i = 0; i < 9; ++i) test::PutByte(cfg, 548 + static_cast<std::size_t>(i), colors[i]);
    dir_.Write("QUARVEL.CFG", cfg);
  }

  // Runs `quarvel STARTUP` with these variables set, records every byte the
  // pane gets, answers Esc at the first question and returns the bytes.
  std::string Run(const std::string& variables,
                  const std::string& expectText = "Play by yourself") {
    const std::string raw = (dir_.Path() / "raw").string();
    const std::string go = (dir_.Path() / "go").string();
    test::TmuxPane pane("(cd '" + dir_.Path().string() + "' && while [ ! -e '" + go +
                        "' ]; do sleep 0.05; done; env " + variables + " " + QUARVEL_BINARY +
                        " STARTUP)");
    pane.Tmux("pipe-pane -o 'cat >> " + raw + "'");
    std::ofstream(go) << "";
    EXPECT_TRUE(pane.WaitFor(expectText)) << pane.Text();
    if (expectText == "Play by yourself") pane.Keys("Escape");
    pane.ExpectGivenBack();
    text_ = pane.Text();
    styled_ = pane.Styled();
    test::TmuxPane::WaitUntil([&] { return Raw(raw).find("EXIT=") != std::string::npos; });
    return Raw(raw);
  }
  static std::string Raw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::TempDir dir_;
  std::string text_;
  std::string styled_;
};

TEST_F(TerminalKindsTest, TheLinuxConsoleGetsItsOwnSequences) {
  const std::string bytes = Run("TERM=linux");
  // Eight colours: white is bold grey; the cursor hidden its own way.
  EXPECT_NE(bytes.find("\x1b[0;1;37;40m┌───"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[0;30;42m  Play by yourself with Respawn"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[?25l\x1b[?1c"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[?25h\x1b[?0c"), std::string::npos);
  // No bright colour numbers, no cursor styles: the console knows neither.
  EXPECT_EQ(bytes.find("\x1b[0;9"), std::string::npos);
  EXPECT_EQ(bytes.find(" q"), std::string::npos);
  EXPECT_NE(text_.find("EXIT=200"), std::string::npos);
}

TEST_F(TerminalKindsTest, WithoutUtf8LinesComeFromTheAlternateCharacterSet) {
  // The pane's terminal is tmux's: SO and SI switch to the line-drawing set.
  const std::string bytes = Run("LANG=C LC_ALL=C");
  EXPECT_NE(bytes.find("\x1b)0"), std::string::npos) << "line-drawing set made G1";
  EXPECT_NE(bytes.find("\x0elqqqq"), std::string::npos);
  EXPECT_NE(bytes.find("\x0ex\x1b[0;30;42m\x0f  Play by yourself with Respawn  "),
            std::string::npos);
  EXPECT_NE(bytes.find("\x0emqqqq"), std::string::npos);
  for (char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "no UTF-8 at all";
  // tmux itself knows them as line drawing.
  EXPECT_NE(styled_.find("\x0elqqqq"), std::string::npos);
}

TEST_F(TerminalKindsTest, NoColorGivesAMonochromeDisplay) {
  const std::string bytes = Run("NO_COLOR=1");
  // Bright is bold, the rest plain; no colour at all.
  EXPECT_NE(bytes.find("\x1b[0;1m┌───"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[0m  Play by yourself with Respawn"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[0;1mQuarvel v17.0"), std::string::npos);
  // Every SGR sequence sets attributes only: 0, 1, 4, 5, 7.
  for (auto at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const auto end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::string parameter;
    for (char c : bytes.substr(at + 2, end - at - 2) + ";") {
      if (c != ';') {
        parameter += c;
        continue;
      }
      EXPECT_TRUE(parameter.empty() || parameter == "0" || parameter == "1" || parameter == "4" ||
                  parameter == "5" || parameter == "7")
          << testing::PrintToString(bytes.substr(at, end - at + 1));
      parameter.clear();
    }
  }
}

TEST_F(TerminalKindsTest, ADumbTerminalIsRefusedWithNothingWritten) {
  const std::string bytes = Run("TERM=dumb", "EXIT=");
  EXPECT_NE(text_.find("quarvel: the terminal (TERM=dumb) can not move its cursor"),
            std::string::npos)
      << text_;
  EXPECT_NE(text_.find("EXIT=1"), std::string::npos) << text_;
  EXPECT_EQ(bytes.find('\x1b'), std::string::npos) << testing::PrintToString(bytes);
  EXPECT_FALSE(dir_.Exists("doomtmp.bat"));
}

// The title picture (a red MCGA picture, shown first by the install) in
// tmux's 256 colours: red in colour, grey with NO_COLOR.
TEST_F(TerminalKindsTest, TheTitlePictureIsGreyOnAMonochromeDisplay) {
  test::PcxFields f;
  std::string palette(768, '\0');
  palette[3] = static_cast<char>(255);  // colour 1: red
  dir_.Write("DOOM.EXE", "MZ");
  dir_.Write("DOOM.WAD", "IWAD");
  dir_.Write("QUARVEL.PCX", test::PcxFile(f, test::Runs(320 * 200, 1)) + "\x0c" + palette);
  for (const bool mono : {false, true}) {
    const std::string raw = (dir_.Path() / (mono ? "raw-mono" : "raw-colour")).string();
    const std::string go = (dir_.Path() / (mono ? "go-mono" : "go-colour")).string();
    test::TmuxPane pane("(cd '" + dir_.Path().string() + "' && while [ ! -e '" + go +
                        "' ]; do sleep 0.05; done; env " + (mono ? "NO_COLOR=1 " : "") +
                        QUARVEL_BINARY + " /C)");
    pane.Tmux("pipe-pane -o 'cat >> " + raw + "'");
    std::ofstream(go) << "";
    ASSERT_TRUE(test::TmuxPane::WaitUntil([&] {
      return Raw(raw).find("\x1b[48;5;") != std::string::npos;
    })) << mono;
    const std::string bytes = Raw(raw);
    // Pure red is 196 in the 256 colours; its grey (luminance 76) is 239.
    EXPECT_EQ(bytes.find("\x1b[48;5;196m") != std::string::npos, !mono) << mono;
    EXPECT_EQ(bytes.find("\x1b[48;5;239m") != std::string::npos, mono) << mono;
  }
}

}  // namespace
