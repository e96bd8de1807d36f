#include "platform/terminal/picture_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace dos {

namespace {

// The terminal's 16 colours in ANSI order, as the PC shows them.
constexpr std::array<std::array<int, 3>, 16> AnsiColours{{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 85, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};
// The 256-colour palette: a 6 x 6 x 6 cube from 16, 24 greys from 232.
constexpr std::array<int, 6> CubeLevels{0, 95, 135, 175, 215, 255};

int Distance(int r, int g, int b, int r2, int g2, int b2) {
  return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

int NearestAnsi(int r, int g, int b, int count) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < count; ++i) {
    const auto& c = AnsiColours[static_cast<std::size_t>(i)];
    const int d = Distance(r, g, b, c[0], c[1], c[2]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int CubeStep(int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; }

int Nearest256(int r, int g, int b) {
  const int cr = CubeStep(r);
  const int cg = CubeStep(g);
  const int cb = CubeStep(b);
  const int cube = 16 + 36 * cr + 6 * cg + cb;
  const int cubeDistance =
      Distance(r, g, b, CubeLevels[static_cast<std::size_t>(cr)],
               CubeLevels[static_cast<std::size_t>(cg)], CubeLevels[static_cast<std::size_t>(cb)]);
  const int average = (r + g + b) / 3;
  const int grey = std::clamp((average - 3) / 10, 0, 23);
  const int level = 8 + grey * 10;
  return Distance(r, g, b, level, level, level) < cubeDistance ? 232 + grey : cube;
}

int Luminance(const std::uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// A pixel as the value its colour code is made of: 24-bit RGB, a palette
// index, or a shade 0-4 without colours.
int CodeOf(const std::uint8_t* p, const PictureStyle& style) {
  int r = p[0];
  int g = p[1];
  int b = p[2];
  if (style.grey) r = g = b = Luminance(p);
  switch (style.colors) {
    case ColorDepth::Direct:
      return (r << 16) | (g << 8) | b;
    case ColorDepth::Palette256:
      return Nearest256(r, g, b);
    case ColorDepth::Sixteen:
      return NearestAnsi(r, g, b, 16);
    case ColorDepth::Eight:
      return NearestAnsi(r, g, b, 8);
    case ColorDepth::None:
      break;
  }
  return (Luminance(p) * 5) / 256;
}

const std::array<std::string, 256>& Decimal() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = std::to_string(i);
    return t;
  }();
  return table;
}

// SGR for a code as foreground (background: 10 more in every form).
void AppendColour(std::string& out, bool background, int code, ColorDepth colors) {
  const auto& decimal = Decimal();
  out += "\x1b[";
  switch (colors) {
    case ColorDepth::Direct:
      out += background ? "48;2;" : "38;2;";
      out += decimal[static_cast<std::size_t>((code >> 16) & 255)];
      out += ';';
      out += decimal[static_cast<std::size_t>((code >> 8) & 255)];
      out += ';';
      out += decimal[static_cast<std::size_t>(code & 255)];
      break;
    case ColorDepth::Palette256:
      out += background ? "48;5;" : "38;5;";
      out += decimal[static_cast<std::size_t>(code)];
      break;
    default:
      out += decimal[static_cast<std::size_t>((code < 8 ? 30 : 82) + code + (background ? 10 : 0))];
      break;
  }
  out += 'm';
}

}  // namespace

std::string EncodePicture(const RgbImage& image, int columns, int rows, const PictureStyle& style) {
  if (image.width == 0 || columns <= 0 || rows <= 0) return {};
  // Half blocks give square pixels on a cell twice as high as wide; every
  // mode here fills a 4:3 display.
  const int frameWidth = columns;
  const int frameHeight = rows * 2;
  int width = frameWidth;
  int height = width * 3 / 4;
  if (height > frameHeight) {
    height = frameHeight;
    width = std::max(1, height * 4 / 3);
  }
  height = std::max(1, height);
  const int left = (frameWidth - width) / 2;
  const int top = (frameHeight - height) / 2;

  // Box filter: each frame pixel averages the source pixels it covers.
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(frameWidth) * frameHeight * 3, 0);
  for (int oy = 0; oy < height; ++oy) {
    const int y0 = oy * image.height / height;
    const int y1 = std::max(y0 + 1, (oy + 1) * image.height / height);
    for (int ox = 0; ox < width; ++ox) {
      const int x0 = ox * image.width / width;
      const int x1 = std::max(x0 + 1, (ox + 1) * image.width / width);
      unsigned sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x0) * 3];
        for (int x = x0; x < x1; ++x, p += 3) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* f = &frame[(static_cast<std::size_t>(top + oy) * frameWidth + left + ox) * 3];
      for (int c = 0; c < 3; ++c) f[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  auto pixel = [&frame, frameWidth](int x, int y) {
    return &frame[(static_cast<std::size_t>(y) * frameWidth + x) * 3];
  };

  std::string out;
  out.reserve(static_cast<std::size_t>(columns) * rows * 4);
  const bool coloured = style.colors != ColorDepth::None;
  static constexpr const char* UnicodeShades[] = {" ", "\xE2\x96\x91", "\xE2\x96\x92",
                                                  "\xE2\x96\x93", "\xE2\x96\x88"};
  static constexpr char AsciiShades[] = " .:+#";
  int fg = -1;
  int bg = -1;
  for (int row = 0; row < rows; ++row) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ";1H";
    for (int x = 0; x < columns; ++x) {
      const std::uint8_t* up = pixel(x, row * 2);
      const std::uint8_t* down = pixel(x, row * 2 + 1);
      if (!style.halfBlocks || !coloured) {
        // One pixel a cell: the two averaged.
        const std::uint8_t both[3] = {static_cast<std::uint8_t>((up[0] + down[0] + 1) / 2),
                                      static_cast<std::uint8_t>((up[1] + down[1] + 1) / 2),
                                      static_cast<std::uint8_t>((up[2] + down[2] + 1) / 2)};
        const int code = CodeOf(both, style);
        if (!coloured) {
          if (style.halfBlocks) {
            out += UnicodeShades[code];
          } else {
            out += AsciiShades[code];
          }
          continue;
        }
        if (code != bg) {
          AppendColour(out, true, code, style.colors);
          bg = code;
        }
        out += ' ';
        continue;
      }
      const int upper = CodeOf(up, style);
      const int lower = CodeOf(down, style);
      if (lower != bg) {
        AppendColour(out, true, lower, style.colors);
        bg = lower;
      }
      if (upper == lower) {
        out += ' ';
        continue;
      }
      if (upper != fg) {
        AppendColour(out, false, upper, style.colors);
        fg = upper;
      }
      out += "\xE2\x96\x80";  // U+2580 upper half block
    }
  }
  out += "\x1b[0m";
  return out;
}

std::string EncodeGraphicsForTerminal(int columns, int rows, const PictureStyle& style) {
  if (IsTextMode() || columns <= 0 || rows <= 0) return {};
  // A display asks on every wait; the picture only changes with the adapter.
  struct Encoded {
    std::uint64_t changes = ~std::uint64_t{0};
    int columns = 0;
    int rows = 0;
    PictureStyle style;
    std::string text;
  };
  static Encoded last;
  const std::uint64_t changes = VideoChangeCount();
  if (last.changes != changes || last.columns != columns || last.rows != rows ||
      last.style.colors != style.colors || last.style.grey != style.grey ||
      last.style.halfBlocks != style.halfBlocks) {
    last = {changes, columns, rows, style, EncodePicture(RenderVideo(), columns, rows, style)};
  }
  return last.text;
}

}  // namespace dos
