/*
 * Picks the fields out of the raw header bytes and chooses a video mode from them. Parsing takes
 * the values as they stand, and a layout with no fitting mode comes back as an empty optional.
 */
#include "setup/pcx_header.h"

#include <algorithm>

#include "common/little_endian.h"

PcxHeader ParsePcxHeader(const std::array<std::uint8_t, PcxHeaderSize>& bytes) {
  PcxHeader h;
  h.Manufacturer = bytes[0];
  h.Version = bytes[1];
  h.Encoding = bytes[2];
  h.BitsPerPixel = bytes[3];
  h.XMin = LittleEndianWord(bytes, 4);
  h.YMin = LittleEndianWord(bytes, 6);
  h.XMax = LittleEndianWord(bytes, 8);
  h.YMax = LittleEndianWord(bytes, 10);
  std::copy_n(bytes.begin() + 16, h.Palette16.size(), h.Palette16.begin());
  h.Planes = bytes[65];
  h.BytesPerLine = LittleEndianWord(bytes, 66);
  return h;
}

std::optional<PictureMode> ChoosePictureMode(const PcxHeader& header) {
  if (header.Planes == 4 && header.BitsPerPixel == 1) {
    // The difference is one less than the height: 349 means 350 rows, all that mode 10h can show.
    if (header.YMax - header.YMin <= 349) return PictureMode{0x10, 349, 350};
    return PictureMode{0x12, 479, 480};
  }
  if (header.Planes == 1 && header.BitsPerPixel == 1) return PictureMode{0x06, 199, 200};
  if (header.Planes == 1 && header.BitsPerPixel == 2) return PictureMode{0x04, 199, 200};
  if (header.Planes == 1 && header.BitsPerPixel == 8) return PictureMode{0x13, 199, 200};
  return std::nullopt;
}
