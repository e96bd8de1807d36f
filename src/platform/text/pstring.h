#pragma once
// A length-prefixed text of at most N code page 437 characters. Storing or
// joining more keeps the first N characters and drops the rest silently.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  static constexpr std::size_t Capacity = N;

  PString() = default;
  PString(std::string_view text) { Assign(text); }                // NOLINT: implicit by design
  PString(const char* text) : PString(std::string_view(text)) {}  // NOLINT
  template <std::size_t M>
  PString(const PString<M>& other) : PString(other.View()) {}  // NOLINT

  PString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  PString& operator=(const char* text) { return *this = std::string_view(text); }
  template <std::size_t M>
  PString& operator=(const PString<M>& other) {
    Assign(other.View());
    return *this;
  }

  void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::copy_n(text.data(), length_, chars_.data());
  }
  PString& operator+=(std::string_view text) {
    const std::size_t room = N - length_;
    const std::size_t take = std::min(room, text.size());
    std::copy_n(text.data(), take, chars_.data() + length_);
    length_ = static_cast<std::uint8_t>(length_ + take);
    return *this;
  }
  PString& operator+=(char c) {
    if (length_ < N) chars_[length_++] = c;
    return *this;
  }
  template <std::size_t M>
  PString& operator+=(const PString<M>& other) {
    return *this += other.View();
  }

  [[nodiscard]] std::size_t Length() const { return length_; }
  [[nodiscard]] bool Empty() const { return length_ == 0; }
  [[nodiscard]] std::string_view View() const { return {chars_.data(), length_}; }
  [[nodiscard]] std::string Str() const { return std::string(View()); }
  operator std::string_view() const { return View(); }  // NOLINT: implicit by design

  // Characters are numbered from 1, as the texts of the program count them.
  [[nodiscard]] char At(std::size_t position) const { return chars_[position - 1]; }
  void Clear() { length_ = 0; }
  // Shortens the text to its first `count` characters (never lengthens it).
  void Truncate(std::size_t count) {
    length_ = static_cast<std::uint8_t>(std::min<std::size_t>(length_, count));
  }

  friend bool operator==(const PString& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const PString& a, const PString& b) { return a.View() == b.View(); }
  friend bool operator==(const PString& a, const char* b) { return a.View() == b; }

 private:
  std::uint8_t length_ = 0;
  std::array<char, N> chars_{};
};

// Joins texts the way the program's string expressions do: the result is an
// ordinary std::string, cut where it is stored into a PString.
template <std::size_t N>
std::string operator+(const PString<N>& a, std::string_view b) {
  std::string out(a.View());
  out += b;
  return out;
}
template <std::size_t N>
std::string operator+(std::string_view a, const PString<N>& b) {
  std::string out(a);
  out += b.View();
  return out;
}
template <std::size_t N, std::size_t M>
std::string operator+(const PString<N>& a, const PString<M>& b) {
  std::string out(a.View());
  out += b.View();
  return out;
}

using String255 = PString<255>;
