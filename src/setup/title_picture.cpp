/*
 * Shows a PCX file from start to keypress: the header is read and checked, then the palette is
 * read, the video mode set, the colours loaded, and each row decoded and drawn in turn. Checks on
 * the header come before the mode change, so a rejected picture never switches the screen to
 * graphics. The decoder reads on from the file's current position, so whatever is read before it
 * must leave the file at byte 128.
 */
#include "setup/title_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/dos/files.h"
#include "setup/fatal_error.h"
#include "setup/pcx_header.h"
#include "setup/pcx_line_writers.h"
#include "setup/pcx_palette.h"
#include "setup/pcx_scan_line_decoder.h"
#include "setup/picture_file_check.h"
#include "setup/title_picture_state.h"

namespace {

// The longest run starts on a line's last byte and reaches 62 bytes past it.
constexpr std::size_t LongestRun = 63;

// The table is the file's last 768 bytes, with a marker byte of 12 before them; without the marker
// the table stays black. The final seek returns to the picture data for the decoder.
PcxPaletteTable ReadPaletteTable(dos::File& file) {
  PcxPaletteTable table{};
  std::uint32_t size = 0;
  CheckFileIo(PictureFileOp::Read, dos::FileSize(file, size));
  // A file shorter than the palette cannot hold one; its table stays black.
  if (size >= 769) {
    CheckFileIo(PictureFileOp::Read, dos::FileSeek(file, size - 769));
    std::uint8_t marker = 0;
    CheckFileIo(PictureFileOp::Read, dos::FileRead(file, &marker, 1));
    if (marker == 12) CheckFileIo(PictureFileOp::Read, dos::FileRead(file, table.data(), 768));
  }
  CheckFileIo(PictureFileOp::Read, dos::FileSeek(file, PcxHeaderSize));
  return table;
}

// The picture's error message is the one shown; the file was only read.
void CloseBeforeFatalError(dos::File& file) { static_cast<void>(dos::FileClose(file)); }

void WaitForKey() {
  while (!dos::KeyPressed()) {
  }
  // An extended key, such as an arrow, arrives as 0 and then a second code; both are taken so that
  // the next prompt does not read the second.
  if (dos::ReadKey() == 0) dos::ReadKey();
}

}  // namespace

void ShowTitlePicture(std::string_view fileName) {
  // Stored before the first file operation, because the error messages take the name from here.
  TitlePicture.FileName = fileName;
  if (TitlePicture.LineBuffer.size() != LineBufferSize) ReserveLineBuffer();
  // Taken after the buffer has its size, since resizing the vector could leave the span pointing
  // at freed memory.
  const std::span<std::uint8_t> line(TitlePicture.LineBuffer);

  dos::File file;
  CheckFileIo(PictureFileOp::Open, dos::FileOpenRead(file, TitlePicture.FileName.View()));
  std::array<std::uint8_t, PcxHeaderSize> headerBytes{};
  CheckFileIo(PictureFileOp::Read, dos::FileRead(file, headerBytes.data(), headerBytes.size()));
  const PcxHeader header = ParsePcxHeader(headerBytes);
  if (header.Manufacturer != 10 || header.Encoding != 1) {
    CloseBeforeFatalError(file);
    FatalError("This is not a valid PCX image file.");
  }
  const auto mode = ChoosePictureMode(header);
  if (!mode) {
    CloseBeforeFatalError(file);
    FatalError("PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image");
  }
  // A run can spill 62 bytes past the line; with 63 kept free, the longest line accepted is 3938
  // bytes.
  if (header.ScanLineLength() + LongestRun > LineBufferSize) {
    CloseBeforeFatalError(file);
    FatalError("PCX scan line is too long - " + std::string(TitlePicture.FileName.View()));
  }
  PcxPaletteTable table{};
  if (mode->BiosMode == 0x13 && header.Version == 5) table = ReadPaletteTable(file);

  PcxScanLineDecoder decoder(file);
  dos::BiosSetVideoMode(mode->BiosMode);
  if (header.Version == 5) LoadPicturePalette(header, mode->BiosMode, table);

  // Rows are numbered from YMin: 0 to 399 in a 200-row mode stops at row 199.
  const int lastRow = std::min<int>(header.YMax, header.YMin + mode->LastRowOffset);
  for (int y = header.YMin; y <= lastRow; ++y) {
    CheckFileIo(PictureFileOp::Read, decoder.DecodeLine(line, header.ScanLineLength()));
    WritePictureLine(header, *mode, y, line);
  }
  CheckFileIo(PictureFileOp::Close, dos::FileClose(file));
  WaitForKey();
}
