#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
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

TEST_F(RendererTest, LeavingPutsTheCursorBelowTheLastUsedRow) {
  dos::GotoXY(1, 7);
  dos::Write("Can't open");
  EXPECT_EQ(ScreenFrame::Capture().LastUsedRow(), 7);
  EXPECT_EQ(TerminalRenderer::Leave(7), "\x1b[0m\x1b[?25h\x1b[0 q\x1b[7;1H\r\n");
  dos::TextBackground(1);
  dos::GotoXY(1, 20);
  dos::ClrEol();  // coloured blanks are in use too
  EXPECT_EQ(ScreenFrame::Capture().LastUsedRow(), 20);
}

}  // namespace
