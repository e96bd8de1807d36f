/*
 * Drives program code in this process on an emulated DOS machine. The typing functions queue key
 * presses, Run executes code until it returns or throws dos::ProgramExit, and the screen functions
 * then read back text and attributes. Reset first and queue the keys before calling Run, which
 * does not return until the body has finished. The machine, the program state and the current
 * directory are shared by the whole process, so a TempDir redirects relative paths until it is
 * destroyed.
 */
#include "support/harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "launch/program_state.h"
#include "launch/startup.h"
#include "platform/bios/screen.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/dos/program.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"
#include "ui/color_scheme.h"

namespace test {

namespace {

// US layout scan codes of the printable ASCII characters 32..126.
std::uint8_t ScanCodeOf(char c) {
  static const std::string_view rows[] = {
      "1234567890-=",
      "qwertyuiop[]",
      "asdfghjkl;'`",
      "zxcvbnm,./",
  };
  // Scan codes run on along a keyboard row, so a key's code is its row's first code plus its
  // position: 'd' is at index 2 of the third row, 30 + 2 = 32.
  static const std::uint8_t firstScan[] = {2, 16, 30, 44};
  // Must stay aligned with rows: a shifted character takes the code of its key, so 'Q' gives 16
  // just as 'q' does.
  static const std::string_view shifted[] = {
      "!@#$%^&*()_+",
      "QWERTYUIOP{}",
      "ASDFGHJKL:\"~",
      "ZXCVBNM<>?",
  };
  if (c == ' ') return 57;
  if (c == '\\' || c == '|') return 43;
  for (int r = 0; r < 4; ++r) {
    auto at = rows[r].find(c);
    if (at == std::string_view::npos) at = shifted[r].find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(firstScan[r] + at);
  }
  return 0;
}

}  // namespace

void ResetAll() {
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  ResetProgramState();
}

void UseDistinctColorSlots() {
  constexpr std::uint8_t Slots[9] = {0x1E, 0x2D, 0x3B, 0x4A, 0x59, 0x68, 0x71, 0x1A, 0x2E};
  ColorScheme.SlotCount = 9;
  // Slot is filled from index 1, the local table from 0: Slot[1] gets 0x1E and Slot[9] gets 0x2E.
  for (std::size_t k = 1; k <= 9; ++k) ColorScheme.Slot[k] = Slots[k - 1];
}

void Type(std::initializer_list<Key> keys) {
  for (const Key& k : keys) dos::ScriptKey(k.ch, k.scan);
}
void Type(const std::vector<Key>& keys) {
  for (const Key& k : keys) dos::ScriptKey(k.ch, k.scan);
}
void TypeText(std::string_view text) {
  for (char c : text) dos::ScriptKey(static_cast<std::uint8_t>(c), ScanCodeOf(c));
}
void Idle(int polls) { dos::ScriptIdlePolls(polls); }

// Other exceptions are not caught here and reach the caller.
int Run(const std::function<void()>& body) {
  try {
    body();
  } catch (const dos::ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

int RunQuarvel(const std::vector<std::string>& args, const std::string& programHostPath) {
  std::string host = programHostPath;
  // Looked up at call time, so inside a TempDir the default lies in that directory.
  if (host.empty()) host = std::filesystem::current_path() / "quarvel";
  dos::SetProgramArguments(dos::DosPathOf(host), args);
  return Run([] { StartUp(); });
}

std::string Row(int row) { return dos::ScreenRowText(row); }
std::string Text(int column, int row, int length) {
  return dos::ScreenRowText(row).substr(static_cast<std::size_t>(column - 1),
                                        static_cast<std::size_t>(length));
}
std::uint8_t Attr(int column, int row) { return dos::ScreenCell(column, row).attr; }

std::string Screen() {
  std::string all;
  for (int row = 1; row <= 25; ++row) all += Row(row) + "\n";
  return all;
}
bool ScreenShows(std::string_view text) { return Screen().find(text) != std::string::npos; }

// An upper-case 8.3 name is its own DOS name whatever else the temporary
// directory holds; a long name would get an alias that shifts as other tests
// come and go.
TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    char name[16];
    // "QV" and six hex digits make eight characters, the longest base name 8.3 allows; the mask
    // keeps the number to six digits.
    std::snprintf(name, sizeof name, "QV%06X", static_cast<unsigned>(random() & 0xFFFFFF));
    path_ = std::filesystem::temp_directory_path() / name;
    if (mkdir(path_.c_str(), 0700) == 0) break;
    // A name already taken leads to another draw; other errors, or too many collisions, end the
    // attempt.
    if (errno != EEXIST || attempt > 1000) throw std::runtime_error("cannot make a test directory");
  }
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Leaves the directory before deleting it. The error_code overloads keep a failed cleanup from
  // throwing out of the destructor.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Dos() const { return dos::DosPathOf(path_.string()); }

void TempDir::Write(const std::string& name, std::string_view bytes) const {
  std::filesystem::create_directories((path_ / name).parent_path());
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

}  // namespace test
