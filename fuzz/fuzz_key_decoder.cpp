// The key decoder on any bytes, with timeouts where a byte says so.
#include <cstddef>
#include <cstdint>

#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dos::KeyDecoder decoder;
  dos::KeyEvent key;
  for (std::size_t i = 0; i < size; ++i) {
    // 0xF5..0xF7 never occur in UTF-8: used here as "the input went quiet".
    if (data[i] == 0xF7) {
      decoder.Timeout();
    } else {
      decoder.Add(data[i]);
    }
    while (decoder.Next(key)) {
    }
  }
  decoder.Timeout();
  while (decoder.Next(key)) {
  }
  if (decoder.Waiting()) __builtin_trap();
  return 0;
}
