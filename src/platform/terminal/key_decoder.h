#pragma once
// Turns the bytes a terminal sends into the (character, scan code) pairs of a
// PC keyboard. A pure machine: bytes and the passing of time in, keys out.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace dos {

struct KeyEvent {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyEvent&) const = default;
};

class KeyDecoder {
 public:
  // How long a lone Esc waits for the rest of a sequence.
  static constexpr int EscTimeoutMs = 30;

  void Add(std::uint8_t byte);
  // The input went quiet: a held Esc is a key of its own, a truncated sequence is dropped.
  void Timeout();
  // True while bytes are held that a timeout would resolve.
  [[nodiscard]] bool Waiting() const { return state_ != State::Ground; }
  // Takes the next decoded key; false when there is none.
  bool Next(KeyEvent& key);
  // Decoded keys not taken yet, and the next of them (Pending() > 0).
  [[nodiscard]] std::size_t Pending() const { return keys_.size(); }
  [[nodiscard]] const KeyEvent& Front() const { return keys_.front(); }

 private:
  enum class State { Ground, Escape, EscapeEscape, Csi, Ss3, LinuxFunction, Utf8 };

  void Emit(std::uint8_t ch, std::uint8_t scan);
  // Enter, Tab, Esc, Backspace and Ctrl+letter named by their character code
  // (modifyOtherKeys, CSI u); false for any other code.
  bool EmitControlKey(int code, bool ctrl);
  void Ground(std::uint8_t byte);
  void Escape(std::uint8_t byte);
  void Csi(std::uint8_t byte);
  void Ss3(std::uint8_t byte);
  void Utf8(std::uint8_t byte);
  void FinishCsi(std::uint8_t final);
  void Reset();

  State state_ = State::Ground;
  bool alt_ = false;          // the sequence came after an extra Esc
  std::string params_;        // parameter and intermediate bytes of CSI / SS3
  char32_t codePoint_ = 0;    // UTF-8 being gathered
  int continuationLeft_ = 0;  // UTF-8 bytes still expected
  char32_t minimum_ = 0;      // smallest value the UTF-8 length may encode
  std::deque<KeyEvent> keys_;
};

}  // namespace dos
