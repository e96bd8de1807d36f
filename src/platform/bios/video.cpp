/*
 * Emulates the adapter as one shared state: mode, palette registers, DAC, port registers and
 * graphics memory. A mode set loads the defaults and decides whether there is memory at all; port
 * writes then steer which planes the memory functions reach. RenderVideo turns memory into RGB
 * through the palette of the current mode. Changes to mode, palette or memory move a count that a
 * display can compare.
 */
#include "platform/bios/video.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/bios/screen.h"
#include "platform/bios/video_palettes.h"

namespace dos {

namespace {

constexpr std::uint16_t SequencerIndexPort = 0x3C4;
constexpr std::uint16_t SequencerDataPort = 0x3C5;
constexpr std::uint16_t GraphicsIndexPort = 0x3CE;
constexpr std::uint16_t GraphicsDataPort = 0x3CF;
constexpr std::uint8_t SequencerMapMask = 2;
constexpr std::uint8_t GraphicsReadMapSelect = 4;

constexpr std::size_t PlaneSize = 0x10000;
constexpr std::uint16_t SegmentA000 = 0xA000;
constexpr std::uint16_t SegmentB800 = 0xB800;
constexpr std::size_t CgaWindowSize = 0x8000;
constexpr std::size_t CgaBankOffset = 0x2000;

struct Adapter {
  std::uint8_t mode = 3;
  bool monochrome = false;  // a monochrome display: its text mode is 07h
  std::array<std::uint8_t, 17> paletteRegisters{};
  std::array<std::uint8_t, 256 * 3> dac{};
  std::uint8_t sequencerIndex = 0;
  std::array<std::uint8_t, 5> sequencer{};
  std::uint8_t graphicsIndex = 0;
  std::array<std::uint8_t, 9> graphics{};
  // Graphics modes' memory, there only while one is set: a text screen
  // keeps none of it resident.
  std::vector<std::uint8_t> memory;
  std::uint64_t changes = 0;
};

// Built on first use in mode 03h with palette and DAC all zero; a mode set or ResetVideo loads the
// defaults.
Adapter& TheAdapter() {
  static Adapter adapter;
  return adapter;
}

bool IsPlanar(std::uint8_t mode) { return mode == 0x10 || mode == 0x12; }
bool IsKnownMode(std::uint8_t mode) {
  return mode == 0x03 || mode == 0x07 || IsCgaMode(mode) || IsPlanar(mode) || mode == 0x13;
}

struct Geometry {
  int width;
  int height;
};

// A width of 0 marks a mode without graphics; LoadModeDefaults and RenderVideo both test for it.
Geometry ModeGeometry(std::uint8_t mode) {
  switch (mode) {
    case 0x04:
    case 0x13:
      return {320, 200};
    case 0x06:
      return {640, 200};
    case 0x10:
      return {640, 350};
    case 0x12:
      return {640, 480};
    default:
      return {0, 0};
  }
}

// Reads a.mode, so callers store the new mode first.
void LoadModeDefaults(Adapter& a) {
  a.paletteRegisters = DefaultPaletteRegisters(a.mode);
  a.dac = DefaultDac(a.mode);
  a.sequencer = {0x03, 0x01, 0x0F, 0x00, 0x06};
  a.graphics = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
  a.sequencerIndex = 0;
  a.graphicsIndex = 0;
  if (ModeGeometry(a.mode).width != 0) {
    // Four full planes whatever the graphics mode, 256 KB in all, zeroed even when the same mode
    // is set again.
    a.memory.assign(4 * PlaneSize, 0);
  } else {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(a.memory);
  }
}

std::uint8_t Expand6(std::uint8_t v) {
  v &= 0x3F;
  // Adding the top two bits makes the range reach full white: 0x3F gives 252 + 3 = 255, and 0x2A
  // gives 168 + 2 = 170.
  return static_cast<std::uint8_t>(v * 4 + v / 16);
}

// The 8-bit colour of each pixel value of the current mode.
std::array<std::array<std::uint8_t, 3>, 256> PixelColours(const Adapter& a) {
  std::array<std::array<std::uint8_t, 3>, 256> colours{};
  for (int value = 0; value < 256; ++value) {
    // Mode 13h goes straight to the DAC, the others by way of a palette register. With the
    // defaults of mode 10h, value 6 selects register 0x14, so DAC entry 20, which holds 2A 15 00
    // and comes out as brown (170, 85, 0).
    const int entry = a.mode == 0x13 ? value : (a.paletteRegisters[value & 0x0F] & 0x3F);
    for (int c = 0; c < 3; ++c) {
      colours[value][c] = Expand6(a.dac[static_cast<std::size_t>(entry * 3 + c)]);
    }
  }
  return colours;
}

}  // namespace

void BiosSetVideoMode(std::uint8_t mode) {
  if (!IsKnownMode(mode)) return;
  Adapter& a = TheAdapter();
  // Colour text is not there: the monochrome text mode instead.
  if (a.monochrome && mode == 0x03) mode = 0x07;
  a.mode = mode;
  LoadModeDefaults(a);
  ++a.changes;
  if (IsTextMode()) {
    // The full window has to come first, as ClrScr clears no more than the current window. The
    // blanks take the current text attribute.
    Window(1, 1, ScreenColumns, ScreenRows);
    ClrScr();
  }
}

std::uint8_t BiosGetVideoMode() { return TheAdapter().mode; }

bool IsTextMode() {
  const std::uint8_t mode = TheAdapter().mode;
  return mode == 0x03 || mode == 0x07;
}

void BiosSetPaletteRegisters(const std::uint8_t (&registers)[17]) {
  Adapter& a = TheAdapter();
  for (std::size_t i = 0; i < 17; ++i) a.paletteRegisters[i] = registers[i] & 0x3F;
  ++a.changes;
}

void BiosGetPaletteRegisters(std::uint8_t (&registers)[17]) {
  const Adapter& a = TheAdapter();
  std::copy(a.paletteRegisters.begin(), a.paletteRegisters.end(), registers);
}

void BiosSetColorRegisters(int first, int count, const std::uint8_t* rgb) {
  Adapter& a = TheAdapter();
  for (int i = 0; i < count; ++i) {
    const int entry = first + i;
    // Skips the entry but not its place in the source: rgb[i * 3] still belongs to entry first +
    // i.
    if (entry < 0 || entry > 255) continue;
    for (int c = 0; c < 3; ++c) {
      a.dac[static_cast<std::size_t>(entry * 3 + c)] = rgb[i * 3 + c] & 0x3F;
    }
  }
  ++a.changes;
}

void BiosGetColorRegisters(int first, int count, std::uint8_t* rgb) {
  const Adapter& a = TheAdapter();
  for (int i = 0; i < count; ++i) {
    const int entry = first + i;
    for (int c = 0; c < 3; ++c) {
      rgb[i * 3 + c] =
          entry >= 0 && entry <= 255 ? a.dac[static_cast<std::size_t>(entry * 3 + c)] : 0;
    }
  }
}

// Leaves the change count alone, since these registers steer later memory accesses and RenderVideo
// doesn't read them. Writing 2 to 3C4h and then 4 to 3C5h, for example, sends the following planar
// writes to plane 2 alone.
void PortOut(std::uint16_t port, std::uint8_t value) {
  Adapter& a = TheAdapter();
  switch (port) {
    case SequencerIndexPort:
      a.sequencerIndex = value;
      break;
    case SequencerDataPort:
      // The index is kept as written, even past the last register; data for such an index is
      // dropped here and read as FFh in PortIn.
      if (a.sequencerIndex < a.sequencer.size()) a.sequencer[a.sequencerIndex] = value;
      break;
    case GraphicsIndexPort:
      a.graphicsIndex = value;
      break;
    case GraphicsDataPort:
      if (a.graphicsIndex < a.graphics.size()) a.graphics[a.graphicsIndex] = value;
      break;
    default:
      break;
  }
}

std::uint8_t PortIn(std::uint16_t port) {
  const Adapter& a = TheAdapter();
  switch (port) {
    case SequencerIndexPort:
      return a.sequencerIndex;
    case SequencerDataPort:
      return a.sequencerIndex < a.sequencer.size() ? a.sequencer[a.sequencerIndex] : 0xFF;
    case GraphicsIndexPort:
      return a.graphicsIndex;
    case GraphicsDataPort:
      return a.graphicsIndex < a.graphics.size() ? a.graphics[a.graphicsIndex] : 0xFF;
    default:
      return 0xFF;
  }
}

void VideoMemoryWrite(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes,
                      std::size_t count) {
  Adapter& a = TheAdapter();
  // Stays 0 when the segment doesn't belong to the mode, so the next test rejects any offset. That
  // also keeps text modes, whose memory is empty, from being written.
  std::size_t window = 0;
  if (segment == SegmentA000 && (IsPlanar(a.mode) || a.mode == 0x13)) window = PlaneSize;
  if (segment == SegmentB800 && IsCgaMode(a.mode)) window = CgaWindowSize;
  if (offset >= window) return;
  // Clips at the window's end without wrapping: 100 bytes at offset 7FF0h of the B800h window
  // store 16.
  const std::size_t n = std::min(count, window - offset);
  if (n == 0) return;
  if (IsPlanar(a.mode)) {
    const std::uint8_t mapMask = a.sequencer[SequencerMapMask];
    for (std::size_t plane = 0; plane < 4; ++plane) {
      if ((mapMask & (1u << plane)) == 0) continue;
      std::copy_n(bytes, n,
                  a.memory.begin() + static_cast<std::ptrdiff_t>(plane * PlaneSize + offset));
    }
  } else {
    std::copy_n(bytes, n, a.memory.begin() + offset);
  }
  ++a.changes;
}

std::uint8_t VideoMemoryRead(std::uint16_t segment, std::uint16_t offset) {
  const Adapter& a = TheAdapter();
  if (segment == SegmentA000 && IsPlanar(a.mode)) {
    // Needs no range check: the mask keeps the plane in 0..3, and a 16-bit offset can't pass the
    // 64 KB of a plane.
    return a.memory[(a.graphics[GraphicsReadMapSelect] & 3u) * PlaneSize + offset];
  }
  if (segment == SegmentA000 && a.mode == 0x13) return a.memory[offset];
  if (segment == SegmentB800 && IsCgaMode(a.mode) && offset < CgaWindowSize)
    return a.memory[offset];
  return 0xFF;
}

RgbImage RenderVideo() {
  const Adapter& a = TheAdapter();
  const Geometry g = ModeGeometry(a.mode);
  RgbImage image;
  if (g.width == 0) return image;
  image.width = g.width;
  image.height = g.height;
  image.rgb.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 3);
  const auto colours = PixelColours(a);
  std::uint8_t* out = image.rgb.data();
  // Writes one pixel and steps on, so the loops below must call it exactly width * height times,
  // left to right and top to bottom.
  auto put = [&out, &colours](unsigned value) {
    const auto& c = colours[value];
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
    out += 3;
  };
  const std::uint8_t* mem = a.memory.data();
  for (int y = 0; y < g.height; ++y) {
    if (a.mode == 0x13) {
      const std::uint8_t* row = mem + y * 320;
      for (int x = 0; x < 320; ++x) put(row[x]);
    } else if (IsPlanar(a.mode)) {
      const std::size_t row = static_cast<std::size_t>(y) * 80;
      for (std::size_t b = 0; b < 80; ++b) {
        const unsigned p0 = mem[row + b];
        const unsigned p1 = mem[PlaneSize + row + b];
        const unsigned p2 = mem[2 * PlaneSize + row + b];
        const unsigned p3 = mem[3 * PlaneSize + row + b];
        // Bit 7 is the leftmost pixel, and plane 0 supplies the lowest bit of the value: with 80h
        // in planes 0 and 1 and 0 in the others, the first pixel is 3.
        for (int bit = 7; bit >= 0; --bit) {
          put(((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) | (((p2 >> bit) & 1) << 2) |
              (((p3 >> bit) & 1) << 3));
        }
      }
    } else {
      // Odd rows lie in the second bank: row 3 starts at 2000h + 80.
      const std::uint8_t* row = mem + (y & 1) * CgaBankOffset + (y / 2) * 80;
      const int bits = a.mode == 0x04 ? 2 : 1;
      const unsigned mask = (1u << bits) - 1;
      for (int b = 0; b < 80; ++b) {
        // Takes the pixels from the high bits down; in mode 04h the byte 1Bh gives 0, 1, 2, 3.
        for (int shift = 8 - bits; shift >= 0; shift -= bits) put((row[b] >> shift) & mask);
      }
    }
  }
  return image;
}

std::uint64_t VideoChangeCount() { return TheAdapter().changes; }

void SetMonochromeDisplay(bool monochrome) {
  Adapter& a = TheAdapter();
  // Must be stored before the mode set, which reads it to turn 03h into 07h. In a text mode the
  // call also clears the text screen, even if the display kind stays the same.
  a.monochrome = monochrome;
  if (IsTextMode()) BiosSetVideoMode(monochrome ? 0x07 : 0x03);
}

// Doesn't touch the text screen's cells, window or cursor, which detail::ResetScreen resets. The
// change count moves on instead of starting again.
void ResetVideo() {
  Adapter& a = TheAdapter();
  a.monochrome = false;
  a.mode = 3;
  LoadModeDefaults(a);
  ++a.changes;
}

}  // namespace dos
