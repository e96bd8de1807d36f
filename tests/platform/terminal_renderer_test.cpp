#include "platform/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp437.h"
#include "support/harness.h"

namespace {

using dos::ScreenFrame;
using dos::TerminalRenderer;

// The renderer's output is what a terminal would be sent: a recording sink.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }
  std::string Send() { return renderer_.Render(ScreenFrame::Capture()); }
  TerminalRenderer renderer_;
};

TEST(Cp437Test, GlyphsOfBoxAndControlCodes) {
  struct Case {
    std::uint8_t code;
    const char* utf8;
  };
  const Case cases[] = {
      {0xC4, "─"}, {0xDA, "┌"}, {0xFE, "■"}, {0xB3, "│"}, {0x84, "ä"}, {0xDB, "█"},
      {0x01, "☺"}, {0x1E, "▲"}, {0x7F, "⌂"}, {0x00, " "}, {'A', "A"},  {0xE1, "ß"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::Cp437ToUtf8(c.code), c.utf8) << int(c.code);
  // Every code has a glyph, and every glyph but blank leads back to its code.
  for (int code = 1; code < 256; ++code) {
    const auto back = dos::UnicodeToCp437(dos::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    if (code != 0x20) {
      EXPECT_EQ(*back, code);
    }
  }
}

TEST(SgrTest, PcColoursBecomeAnsiColours) {
  EXPECT_EQ(dos::SgrOfAttribute(0x07), "\x1b[0;37;40m");
  EXPECT_EQ(dos::SgrOfAttribute(0x1E), "\x1b[0;93;44m");  // yellow on blue
  EXPECT_EQ(dos::SgrOfAttribute(0x4F), "\x1b[0;97;41m");
  EXPECT_EQ(dos::SgrOfAttribute(0x31), "\x1b[0;34;46m");
  EXPECT_EQ(dos::SgrOfAttribute(0x86), "\x1b[0;33;40;5m");  // brown, blinking
  EXPECT_EQ(dos::SgrOfAttribute(0x78), "\x1b[0;90;47m");
}

TEST_F(RendererTest, FirstFrameClearsAndDrawsEverything) {
  dos::SetTextAttr(0x1F);
  dos::Write("\xDA\xC4\xBF");
  const std::string out = Send();
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  EXPECT_NE(out.find("\x1b[0;97;44m┌─┐"), std::string::npos);
  EXPECT_EQ(Send(), "");  // nothing changed: nothing sent
}

TEST_F(RendererTest, AFiveCellChangeIsSmall) {
  Send();
  dos::GotoXY(30, 12);
  dos::SetTextAttr(0x70);
  dos::Write("\xB3Menu");
  dos::GotoXY(1, 1);
  const std::string out = Send();
  EXPECT_EQ(out, "\x1b[12;30H\x1b[0;30;47m│Menu\x1b[1;1H");
  EXPECT_LT(out.size(), 40u);
}

TEST_F(RendererTest, ChangesOnOneRowUseShortForwardMoves) {
  Send();
  dos::SetScreenCell(10, 5, {'a', 0x07});
  dos::SetScreenCell(14, 5, {'b', 0x07});
  dos::GotoXY(15, 5);
  EXPECT_EQ(Send(), "\x1b[5;10Ha\x1b[3Cb");
}

TEST_F(RendererTest, CursorShapesBecomeTerminalCursorStyles) {
  Send();
  dos::BiosSetCursorShape(0x0007);
  EXPECT_EQ(Send(), "\x1b[1 q");
  dos::BiosSetCursorShape(0x2000);
  EXPECT_EQ(Send(), "\x1b[?25l");
  dos::BiosSetCursorShape(0x0C0D);
  EXPECT_EQ(Send(), "\x1b[3 q\x1b[?25h");
}

TEST_F(RendererTest, InvalidateRedrawsAll) {
  Send();
  renderer_.Invalidate();
  const std::string full = Send();
  EXPECT_GT(full.size(), 2000u);
  EXPECT_LT(full.size(), 2300u);  // one colour, a move per row
}

// The shell's line comes below the last row showing text, and nothing above
// it moves; only with the bottom row in use does the terminal scroll.
TEST_F(RendererTest, LeavingPutsTheCursorBelowTheLastUsedRow) {
  dos::GotoXY(1, 7);
  dos::Write("Can't open");
  dos::TextBackground(1);
  dos::GotoXY(1, 20);
  dos::ClrEol();  // coloured blanks: what a shell line would cover anyway
  EXPECT_EQ(ScreenFrame::Capture().LastUsedRow(), 7);
  EXPECT_EQ(renderer_.Leave(7), "\x1b[0m\x1b[?25h\x1b[0 q\x1b[8;1H\x1b[J");
  EXPECT_EQ(renderer_.Leave(0), "\x1b[0m\x1b[?25h\x1b[0 q\x1b[1;1H\x1b[J");
  EXPECT_EQ(renderer_.Leave(25), "\x1b[0m\x1b[?25h\x1b[0 q\x1b[25;1H\r\n");
}

// After a full redraw (a resize, a child program) the terminal's colours and
// cursor are unknown: everything is sent again, even what was sent last.
TEST_F(RendererTest, AFullRedrawSendsColoursAndCursorAgain) {
  dos::SetTextAttr(0x1F);
  dos::ClrScr();
  dos::BiosSetCursorShape(0x0007);
  Send();
  renderer_.Invalidate();
  const std::string out = Send();
  const std::string start = "\x1b[0m\x1b[H\x1b[2J\x1b[0;97;44m ";
  EXPECT_EQ(out.substr(0, start.size()), start) << testing::PrintToString(out);
  EXPECT_NE(out.find("\x1b[1 q"), std::string::npos);
  EXPECT_NE(out.find("\x1b[?25h"), std::string::npos);
}

dos::TerminalCaps LinuxConsole() {
  dos::TerminalCaps caps;
  caps.colors = dos::ColorDepth::Eight;
  caps.cursorStyle.clear();
  return caps;
}

dos::TerminalCaps Monochrome() {
  dos::TerminalCaps caps;
  caps.colors = dos::ColorDepth::None;
  caps.monochrome = true;
  return caps;
}

TEST(SgrTest, EightColoursAndMonochromeAttributes) {
  const dos::TerminalCaps linux = LinuxConsole();
  EXPECT_EQ(dos::SgrOfAttribute(0x1E, linux), "\x1b[0;1;33;44m");  // bright: bold
  EXPECT_EQ(dos::SgrOfAttribute(0x07, linux), "\x1b[0;37;40m");
  const dos::TerminalCaps mono = Monochrome();
  struct Case {
    std::uint8_t attr;
    const char* sgr;
  };
  for (const Case& c : {Case{0x07, "\x1b[0m"}, Case{0x0F, "\x1b[0;1m"}, Case{0x01, "\x1b[0;4m"},
                        Case{0x09, "\x1b[0;1;4m"}, Case{0x70, "\x1b[0;7m"},
                        Case{0xF0, "\x1b[0;7;5m"}, Case{0x1F, "\x1b[0;1m"}, Case{0x2F, "\x1b[0;1m"},
                        Case{0x00, "\x1b[0m"}, Case{0x88, "\x1b[0m"}}) {
    EXPECT_EQ(dos::SgrOfAttribute(c.attr, mono), c.sgr) << int(c.attr);
  }
  // Terminals of their own sequences get them one by one.
  dos::TerminalCaps other = LinuxConsole();
  other.ansiSgr = false;
  other.sgr0 = "<0>";
  other.bold = "<b>";
  other.blink = "<f>";
  other.setForeground = "<fg%p1%d>";
  other.setBackground = "<bg%p1%d>";
  EXPECT_EQ(dos::SgrOfAttribute(0x9E, other), "<0><b><fg3><bg4><f>");
}

// Without UTF-8: ASCII, and lines from the terminal's line-drawing set,
// switched in and out only where needed; black on black is not shown on a
// monochrome display, and attributes that look alike there share one sequence.
TEST_F(RendererTest, WithoutUtf8LinesComeFromTheLineDrawingSet) {
  dos::TerminalCaps caps = Monochrome();
  caps.utf8 = false;
  caps.enableAcs = "<E>";
  caps.enterAcs = "<S>";
  caps.exitAcs = "<R>";
  for (char key : std::string("lqkxmjtuvwn")) caps.acs[static_cast<std::size_t>(key)] = key;
  dos::TerminalRenderer renderer(caps);
  dos::Write("\xC9\xCD\xBB \x84\x82 \xB3");
  dos::SetTextAttr(0x00);
  dos::Write("hidden");
  dos::GotoXY(1, 2);
  const std::string out = renderer.Render(ScreenFrame::Capture());
  const std::string start = "\x1b[0m<E>\x1b[H\x1b[2J\x1b[0m<S>lqk<R> ae <S>x<R>               ";
  EXPECT_EQ(out.substr(0, start.size()), start) << testing::PrintToString(out);
  EXPECT_EQ(out.find("hidden"), std::string::npos);
}

}  // namespace
