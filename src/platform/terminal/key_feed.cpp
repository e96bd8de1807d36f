#include "platform/terminal/key_feed.h"

#include "platform/bios/keyboard.h"

namespace dos {

void FeedBiosQueue(KeyDecoder& decoder) {
  KeyEvent key;
  // A key leaves the decoder only once the queue has taken it.
  while (decoder.Pending() > 0 && BiosStoreKey(decoder.Front().ch, decoder.Front().scan)) {
    decoder.Next(key);
  }
}

}  // namespace dos
