#pragma once
// Runs program code on the headless machine: scripted keys in, screen cells,
// files and the exit code out.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct Key {
  std::uint8_t ch;
  std::uint8_t scan;
};

// The (character, scan code) pairs a real keyboard gives.
inline constexpr Key Enter{13, 28};
inline constexpr Key Esc{27, 1};
inline constexpr Key Backspace{8, 14};
inline constexpr Key Tab{9, 15};
inline constexpr Key CtrlEnter{10, 28};
inline constexpr Key Up{0, 72};
inline constexpr Key Down{0, 80};
inline constexpr Key Left{0, 75};
inline constexpr Key Right{0, 77};
inline constexpr Key Home{0, 71};
inline constexpr Key End{0, 79};
inline constexpr Key PgUp{0, 73};
inline constexpr Key PgDn{0, 81};
inline constexpr Key Ins{0, 82};
inline constexpr Key Del{0, 83};
inline constexpr Key F1{0, 59};
inline constexpr Key F2{0, 60};
inline constexpr Key AltX{0, 45};

// Fresh machine and program state, headless backend, no keys scripted.
void ResetAll();

// A colour scheme whose nine slots all differ (and differ from the screen's
// 07h and NIGHTMARE's 0Ch), so that a screen drawn in a wrong slot shows.
// The default scheme has slot 3 = slot 6.
void UseDistinctColorSlots();

void Type(std::initializer_list<Key> keys);
void Type(const std::vector<Key>& keys);
void TypeText(std::string_view text);  // printable ASCII with US scan codes
void Idle(int polls);                  // polls that find no key

// Runs body; returns the exit code it halted with, or -1 when it returned.
int Run(const std::function<void()>& body);
// Runs the program's entry with these arguments (argument 0 is the program,
// given as a host path; it defaults to a "quarvel" in the current directory).
int RunQuarvel(const std::vector<std::string>& args, const std::string& programHostPath = {});

// The screen, as CP437 text and attributes; columns and rows from 1.
std::string Row(int row);
std::string Text(int column, int row, int length);
std::uint8_t Attr(int column, int row);
// All 25 rows, one per line: for searching and for failure messages.
std::string Screen();
bool ScreenShows(std::string_view text);  // on one of the rows

// A fresh host directory made the current directory (host and DOS) for the
// life of the object, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] std::string Dos() const;  // its DOS path, "C:\TMP\..."
  void Write(const std::string& name, std::string_view bytes) const;
  [[nodiscard]] std::string Read(const std::string& name) const;  // "" when there is none
  [[nodiscard]] bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace test
