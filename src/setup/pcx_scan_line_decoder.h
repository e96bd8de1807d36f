#pragma once
// Reads a PCX file's run-length coded data one scan line at a time, through
// a 4096-byte read buffer; a run may cross from one line into the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos/files.h"

class PcxScanLineDecoder {
 public:
  // The file is positioned at the first data byte (128).
  explicit PcxScanLineDecoder(dos::File& file) : file_(file) {}

  // Decodes one scan line of `length` bytes into the front of `line`; bytes
  // of the last run beyond `length` land after it (and carry into the next
  // line), never beyond the end of `line`. Once the file is used up every
  // further byte is 0. Returns the DOS error of the last read, or 0.
  int DecodeLine(std::span<std::uint8_t> line, std::size_t length);

 private:
  std::uint8_t ReadByte();

  dos::File& file_;
  std::array<std::uint8_t, 4096> buffer_{};
  std::size_t position_ = 4096;  // at `filled_`: the next byte refills the buffer
  std::size_t filled_ = 4096;
  bool atEnd_ = false;
  int ioResult_ = 0;
  std::size_t carry_ = 0;
  std::uint8_t lastByte_ = 0;
};
