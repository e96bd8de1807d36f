// Terminal abilities from terminfo and the environment, the monochrome
// display, and the title picture in the terminal's colour depth.
#include "platform/terminal/terminal_caps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/bios/screen.h"
#include "platform/bios/video.h"
#include "platform/terminal/picture_encoder.h"
#include "support/harness.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  // The old value is copied before the change, since setenv may invalidate the pointer getenv
  // returned. A null value removes the variable.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Environment() {
    // Backwards, so that a name set twice ends with the value saved first, the one from before the
    // test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had) {
        setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        unsetenv(it->name.c_str());
      }
    }
  }

 private:
  struct Saved {
    std::string name;
    // Tells a variable that was unset from one that was set but empty; both have an empty value
    // here.
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

TEST(TerminalCapsTest, FromTerminfoAndTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    const char* noColor;
    const char* lang;
    dos::ColorDepth colors;
    // Separate from the colour depth: with NO_COLOR set the terminal still reports 256 colours,
    // yet counts as monochrome.
    bool monochrome;
    bool utf8;
    bool cursorStyle;
  };
  // COLORTERM=truecolor raises the depth above what terminfo gives. The last two rows differ only
  // in NO_COLOR: an empty value has no effect.
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, "C.UTF-8", dos::ColorDepth::Palette256, false, true,
       true},
      {"xterm-256color", "truecolor", nullptr, "en_US.utf8", dos::ColorDepth::Direct, false, true,
       true},
      {"xterm", nullptr, nullptr, "C", dos::ColorDepth::Eight, false, false, true},
      {"linux", nullptr, nullptr, "C.UTF-8", dos::ColorDepth::Eight, false, true, false},
      {"screen", nullptr, nullptr, "C.UTF-8", dos::ColorDepth::Eight, false, true, false},
      {"vt100", nullptr, nullptr, "C", dos::ColorDepth::None, true, false, false},
      {"vt220", nullptr, nullptr, "POSIX", dos::ColorDepth::None, true, false, false},
      {"xterm-256color", nullptr, "1", "C.UTF-8", dos::ColorDepth::Palette256, true, true, true},
      {"xterm-256color", nullptr, "", "C.UTF-8", dos::ColorDepth::Palette256, false, true, true},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so its destructor restores the environment before the next row
    // begins.
    Environment env;
    env.Set("TERM", c.term);
    env.Set("COLORTERM", c.colorterm);
    env.Set("NO_COLOR", c.noColor);
    // LC_ALL and LC_CTYPE take precedence over LANG, so a value from the tester's own shell would
    // hide the one under test.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_CTYPE", nullptr);
    env.Set("LANG", c.lang);
    std::string refusal;
    const auto caps = dos::TerminalCaps::FromTerminfo(STDERR_FILENO, refusal);
    ASSERT_TRUE(caps.has_value()) << c.term << ": " << refusal;
    EXPECT_EQ(caps->colors, c.colors) << c.term;
    EXPECT_EQ(caps->monochrome, c.monochrome) << c.term;
    EXPECT_EQ(caps->utf8, c.utf8) << c.term;
    EXPECT_EQ(!caps->cursorStyle.empty(), c.cursorStyle) << c.term;
    // MoveTo takes column then row, but the sequence has the row first. The vt100 entry in
    // terminfo adds a delay to its cursor movement, which must not reach the output as text.
    EXPECT_EQ(caps->MoveTo(10, 5), "\x1b[5;10H") << c.term << ": padding dropped";
    if (!c.utf8) {
      // In the VT100 line-drawing set q is the horizontal line.
      EXPECT_EQ(caps->acs['q'], 'q') << c.term << ": a line-drawing set";
    }
  }
}

TEST(TerminalCapsTest, TerminalsThatCanNotShowTheScreenAreRefused) {
  for (const char* term : {"dumb", "no-such-terminal", ""}) {
    Environment env;
    // The empty string in the list stands for TERM not being set at all.
    env.Set("TERM", *term != '\0' ? term : nullptr);
    std::string refusal;
    EXPECT_FALSE(dos::TerminalCaps::FromTerminfo(STDERR_FILENO, refusal).has_value()) << term;
    EXPECT_FALSE(refusal.empty()) << term;
  }
}

TEST(MonochromeDisplayTest, TheTextModeIsSevenAndGraphicsStay) {
  test::ResetAll();
  dos::SetMonochromeDisplay(true);
  EXPECT_EQ(dos::BiosGetVideoMode(), 7);
  // Mode 3 is a colour text mode; on the monochrome display asking for it gives mode 7, while
  // graphics mode 0x12 is taken as asked.
  dos::BiosSetVideoMode(3);
  EXPECT_EQ(dos::BiosGetVideoMode(), 7);
  dos::BiosSetVideoMode(0x12);
  EXPECT_EQ(dos::BiosGetVideoMode(), 0x12);
  // The reset also ends the monochrome display, so later tests start in mode 3 again.
  test::ResetAll();
  EXPECT_EQ(dos::BiosGetVideoMode(), 3);
}

// A picture of one red pixel row over a blue one, 4 x 1 cells.
dos::RgbImage RedOverBlue() {
  dos::RgbImage image;
  image.width = 4;
  image.height = 2;
  // Filled whole at once: GCC 12 warns falsely on inserts into a growing vector.
  image.rgb.resize(2 * 4 * 3);
  for (std::size_t i = 0; i < 4; ++i) {
    // Three bytes a pixel, rows one after the other: for i = 1 the red byte is at 3 and the blue
    // byte of the row below at 17. All other bytes stay 0.
    image.rgb[i * 3] = 170;
    image.rgb[(4 + i) * 3 + 2] = 170;
  }
  return image;
}

TEST(PictureEncoderTest, ColourDepthsGreyAndRuns) {
  struct Case {
    // The members are colour depth, grey and UTF-8, in that order.
    dos::PictureStyle style;
    const char* cells;  // between the row's move and the reset
  };
  const std::string black256 = "\x1b[48;5;16m ";
  // With UTF-8 a cell shows two pixels through the upper half block: the foreground is the top
  // one, red, and the background the bottom one, blue. The picture takes the middle two of the
  // four cells, with a black cell on either side. In 256 colours 170 goes to the nearest cube
  // level, 175, hence 124 for red and 19 for blue. In grey, red weighs about 0.299 and blue 0.114,
  // so 170 becomes 50 and 19.
  const Case cases[] = {
      {{dos::ColorDepth::Palette256, false, true},
       "\x1b[48;5;16m \x1b[48;5;19m\x1b[38;5;124m\xE2\x96\x80\xE2\x96\x80\x1b[48;5;16m "},
      {{dos::ColorDepth::Sixteen, false, true},
       "\x1b[40m \x1b[44m\x1b[31m\xE2\x96\x80\xE2\x96\x80\x1b[40m "},
      // Grey: red and blue have their luminance.
      {{dos::ColorDepth::Direct, true, true},
       "\x1b[48;2;0;0;0m \x1b[48;2;19;19;19m\x1b[38;2;50;50;50m\xE2\x96\x80\xE2\x96\x80"
       "\x1b[48;2;0;0;0m "},
      // Without UTF-8 one colour a cell (red and blue: dark grey); without
      // colours shades (too dark for one).
      {{dos::ColorDepth::Sixteen, false, false}, "\x1b[40m \x1b[100m  \x1b[40m "},
      {{dos::ColorDepth::None, true, false}, "    "},
  };
  for (const Case& c : cases) {
    const std::string out = dos::EncodePicture(RedOverBlue(), 4, 1, c.style);
    // PrintToString makes the escape bytes readable when the comparison fails.
    EXPECT_EQ(out, std::string("\x1b[1;1H") + c.cells + "\x1b[0m") << testing::PrintToString(out);
  }
}

}  // namespace
