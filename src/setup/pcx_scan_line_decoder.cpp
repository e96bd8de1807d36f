/*
 * Decodes run-length data one line at a time through a buffered reader. A run may cross the end of
 * a line: the surplus count stays in carry_ and its value in lastByte_, so lines must be decoded
 * in file order.
 */
#include "setup/pcx_scan_line_decoder.h"

#include <algorithm>

std::uint8_t PcxScanLineDecoder::ReadByte() {
  if (position_ >= filled_ && !atEnd_) {
    std::size_t got = 0;
    const int result = dos::FileReadSome(file_, buffer_.data(), buffer_.size(), got);
    if (result != 0) ioResult_ = result;
    filled_ = got;
    position_ = 0;
    atEnd_ = got == 0;
  }
  // Past the end this gives 0, which DecodeLine takes as one literal byte, so its loop still
  // finishes.
  lastByte_ = position_ < filled_ ? buffer_[position_++] : std::uint8_t{0};
  return lastByte_;
}

int PcxScanLineDecoder::DecodeLine(std::span<std::uint8_t> line, std::size_t length) {
  const std::size_t room = line.size();
  auto fill = [&line, room](std::size_t at, std::size_t count, std::uint8_t value) {
    if (at >= room) return;
    std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(at), std::min(count, room - at), value);
  };
  fill(0, carry_, lastByte_);
  std::size_t p = carry_;
  while (p < length) {
    const std::uint8_t b = ReadByte();
    if ((b & 0xC0) == 0xC0) {
      const std::size_t count = b & 0x3F;
      const std::uint8_t value = ReadByte();
      fill(p, count, value);
      p += count;
    } else {
      fill(p, 1, b);
      ++p;
    }
  }
  carry_ = p - length;
  return ioResult_;
}
