// The title picture against PCX files written by ImageMagick and netpbm: a
// reference picture made here goes through the tool, the viewer decodes the
// file, and the rendered screen must show the reference pixel for pixel, up
// to what the mode's palette can hold.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bios/video.h"
#include "setup/title_picture.h"
#include "support/harness.h"
#include "support/host_tools.h"

namespace {

using Rgb = std::array<std::uint8_t, 3>;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

Picture MakePicture(int width, int height, const std::vector<Rgb>& colours,
                    const std::function<std::size_t(int, int)>& pattern) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.pixels.push_back(colours[pattern(x, y) % colours.size()]);
  }
  return p;
}

void WritePpm(const std::filesystem::path& path, const Picture& p) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << p.width << ' ' << p.height << "\n255\n";
  for (const Rgb& c : p.pixels) out.write(reinterpret_cast<const char*>(c.data()), 3);
}

bool HaveImageMagick() {
  return test::Capture("convert -version 2>&1").find("Version: ImageMagick") != std::string::npos;
}
bool HaveNetpbm() { return test::HaveCommand("ppmtopcx"); }

// What a 6-bit colour register shows for an 8-bit component.
std::uint8_t SixBit(std::uint8_t v) {
  v >>= 2;
  return static_cast<std::uint8_t>(v * 4 + v / 16);
}

// The level an EGA colour component takes (2 bits), shown in 8 bits.
std::uint8_t EgaLevel(int level) { return static_cast<std::uint8_t>(level * 85); }

class TitlePictureTools : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetAll(); }

  // Runs `tool` (with IN and OUT for the file names) on the reference, shows
  // the result and compares the screen with the reference.
  void Check(const Picture& reference, const std::string& tool, std::uint8_t expectedMode,
             const std::function<Rgb(Rgb)>& shown) {
    WritePpm(dir_.Path() / "ref.ppm", reference);
    std::string command = tool;
    command.replace(command.find("IN"), 2, "ref.ppm");
    command.replace(command.find("OUT"), 3, "PIC.PCX");
    ASSERT_EQ(std::system(("cd '" + dir_.Path().string() + "' && " + command).c_str()), 0)
        << command;
    test::Type({test::Enter});
    ASSERT_EQ(test::Run([] { ShowTitlePicture("PIC.PCX"); }), -1);
    ASSERT_EQ(dos::BiosGetVideoMode(), expectedMode);
    const dos::RgbImage image = dos::RenderVideo();
    ASSERT_EQ(image.width, reference.width);
    ASSERT_GE(image.height, reference.height);
    int wrong = 0;
    for (int y = 0; y < reference.height; ++y) {
      for (int x = 0; x < reference.width; ++x) {
        const Rgb want = shown(reference.pixels[static_cast<std::size_t>(y * reference.width + x)]);
        const auto at = static_cast<std::size_t>(y * image.width + x) * 3;
        const Rgb got{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
        if (got != want && ++wrong <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": got " << int(got[0]) << ","
                        << int(got[1]) << "," << int(got[2]) << " want " << int(want[0]) << ","
                        << int(want[1]) << "," << int(want[2]);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  test::TempDir dir_;
};

Rgb ThroughDac(Rgb c) { return {SixBit(c[0]), SixBit(c[1]), SixBit(c[2])}; }
Rgb Exact(Rgb c) { return c; }

// An EGA colour from its index bits rgbRGB.
Rgb EgaColour(int index) {
  auto level = [index](int bit) {
    return EgaLevel(((index >> bit) & 1) * 2 + ((index >> (bit + 3)) & 1));
  };
  return {level(2), level(1), level(0)};
}

TEST_F(TitlePictureTools, ImageMagick256ColoursInMcga) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  std::vector<Rgb> colours;
  for (int i = 0; i < 256; ++i) {
    colours.push_back({static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91 + 13),
                       static_cast<std::uint8_t>(255 - i)});
  }
  const Picture ref = MakePicture(320, 200, colours, [](int x, int y) { return x / 2 + y * 7; });
  Check(ref, "convert IN -type Palette PCX:OUT", 0x13, ThroughDac);
}

// ImageMagick 6 sets a 1-bit pixel's bit for black although the palette it
// writes names colour 1 white (netpbm's pcxtoppm, which follows the palette,
// reads such files negated too). A black probe tells which way this convert
// writes; when it inverts, it gets the negated picture, so that the file it
// writes means what the reference shows.
bool ConvertInvertsOneBit(const std::filesystem::path& dir) {
  WritePpm(dir / "probe.ppm", Picture{8, 1, std::vector<Rgb>(8, Rgb{0, 0, 0})});
  const std::string command =
      "cd '" + dir.string() + "' && convert probe.ppm -remap two.ppm PCX:probe.pcx";
  if (std::system(command.c_str()) != 0) return false;
  std::ifstream in(dir / "probe.pcx", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 130) return false;
  const auto first = static_cast<std::uint8_t>(bytes[128]);
  const auto value = (first & 0xC0) == 0xC0 ? static_cast<std::uint8_t>(bytes[129]) : first;
  const bool paletteSaysOneIsWhite = bytes.substr(16, 6) == std::string("\0\0\0\xFF\xFF\xFF", 6);
  return paletteSaysOneIsWhite && value == 0xFF;
}

TEST_F(TitlePictureTools, ImageMagickTwoColoursInCga) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const Picture twoColours{2, 1, {Rgb{0, 0, 0}, Rgb{255, 255, 255}}};
  WritePpm(dir_.Path() / "two.ppm", twoColours);
  const Picture ref = MakePicture(640, 200, twoColours.pixels,
                                  [](int x, int y) { return (x / 5 + y / 3 + x * y / 97) & 1; });
  const std::string negate = ConvertInvertsOneBit(dir_.Path()) ? " -negate" : "";
  Check(ref, "convert IN" + negate + " -remap two.ppm PCX:OUT", 0x06, Exact);
}

TEST_F(TitlePictureTools, NetpbmSixteenColoursInVga) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm's ppmtopcx is not installed";
  std::vector<Rgb> colours;
  for (int i = 0; i < 16; ++i) {
    colours.push_back({static_cast<std::uint8_t>(i * 16 + 3),
                       static_cast<std::uint8_t>(250 - i * 13), static_cast<std::uint8_t>(i * 97)});
  }
  const Picture ref =
      MakePicture(640, 480, colours, [](int x, int y) { return (x * 3) / 17 + (y / 9) * 5; });
  Check(ref, "ppmtopcx -planes=4 IN > OUT", 0x12, ThroughDac);
}

TEST_F(TitlePictureTools, NetpbmSixteenColoursInEga) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm's ppmtopcx is not installed";
  // EGA shows 64 colours; these 16 are not its defaults.
  std::vector<Rgb> colours;
  for (int index : {0, 9, 18, 27, 36, 45, 54, 63, 7, 14, 21, 28, 35, 42, 49, 56}) {
    colours.push_back(EgaColour(index));
  }
  const Picture ref =
      MakePicture(640, 350, colours, [](int x, int y) { return x / 7 + y / 5 + (x ^ y) / 64; });
  Check(ref, "ppmtopcx -planes=4 IN > OUT", 0x10, Exact);
}

TEST_F(TitlePictureTools, NetpbmFourColoursInCga) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm's ppmtopcx is not installed";
  // CGA shows its 16 colours; these four are not mode 04h's defaults.
  const std::vector<Rgb> colours = {{0, 0, 0}, {0, 170, 0}, {170, 0, 0}, {255, 255, 85}};
  const Picture ref = MakePicture(320, 200, colours, [](int x, int y) { return x / 3 + y / 2; });
  Check(ref, "ppmtopcx -packed IN > OUT", 0x04, Exact);
}

}  // namespace
