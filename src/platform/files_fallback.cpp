// Stand-ins until the file services land: weak, so the real definitions
// replace them. Remove this file together with landing files.cpp.
// Only what the early Parts need: a drive table, case-insensitive path
// lookup, and creating, opening, writing lines, closing and erasing files.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "platform/files.h"

namespace dos {

namespace {

// The map is built on first use, so a call made during static initialisation still finds it ready.
// Its keys are upper-case letters; HostPathOf answers C itself without asking the table.
std::map<char, std::string>& FallbackDrives() {
  static std::map<char, std::string> drives;
  return drives;
}

// The cast matters: std::toupper is undefined for negative values, and a CP437 byte above 127 is
// negative where char is signed.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

}  // namespace

struct FileAccess {
  // File names this struct as its friend, so the free functions below reach the private descriptor
  // through it.
  static int& Fd(File& file) { return file.fd_; }
};

[[gnu::weak]] File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

[[gnu::weak]] void ResetDriveTable() { FallbackDrives().clear(); }

[[gnu::weak]] void MountDrive(char letter, std::string_view hostDir) {
  FallbackDrives()[Upper(letter)] = std::string(hostDir);
}

[[gnu::weak]] std::string DosPathOf(std::string_view hostPath) {
  if (hostPath.empty() || hostPath.front() != '/') return {};
  std::string dos = "C:";
  for (char c : hostPath) dos += c == '/' ? '\\' : Upper(c);
  // A trailing separator is dropped except on a root: "/home/me/" becomes "C:\HOME\ME", while "/"
  // becomes the three characters "C:\" and stays whole.
  if (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
  return dos;
}

[[gnu::weak]] std::string HostPathOf(std::string_view dosPath) {
  std::filesystem::path at = std::filesystem::current_path();
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    const char letter = Upper(dosPath[0]);
    at = letter == 'C' ? std::string("/") : FallbackDrives()[letter];
    dosPath.remove_prefix(2);
  }
  while (!dosPath.empty()) {
    const std::size_t cut = dosPath.find('\\');
    const std::string_view name = dosPath.substr(0, cut);
    dosPath.remove_prefix(cut == std::string_view::npos ? dosPath.size() : cut + 1);
    // A leading or doubled backslash gives an empty name, which moves nowhere.
    if (name.empty()) continue;
    // When no entry matches, the name stays as written, so a file about to be created still gets a
    // path.
    std::filesystem::path next = at / std::string(name);
    // With an error code, opening a missing or unreadable directory gives an empty iteration
    // instead of an exception.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(at, ignored)) {
      if (SameIgnoringCase(entry.path().filename().string(), name)) next = entry.path();
    }
    at = next;
  }
  return at.string();
}

[[gnu::weak]] std::string GetCurrentDir() {
  return DosPathOf(std::filesystem::current_path().string());
}

[[gnu::weak]] int FileCreate(File& file, std::string_view dosPath) {
  const int fd = ::open(HostPathOf(dosPath).c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  if (fd < 0) return ErrPathNotFound;
  FileAccess::Fd(file) = fd;
  return ErrNone;
}

[[gnu::weak]] int FileOpenRead(File& file, std::string_view dosPath) {
  const int fd = ::open(HostPathOf(dosPath).c_str(), O_RDONLY);
  if (fd < 0) return ErrFileNotFound;
  FileAccess::Fd(file) = fd;
  return ErrNone;
}

[[gnu::weak]] int FileWriteLine(File& file, std::string_view text) {
  // Text and line end are joined first so that one write carries both, and one count tells whether
  // the whole line went out.
  std::string line(text);
  line += "\r\n";
  const ssize_t written = ::write(FileAccess::Fd(file), line.data(), line.size());
  return written == static_cast<ssize_t>(line.size()) ? ErrNone : ErrDiskWrite;
}

[[gnu::weak]] int FileClose(File& file) {
  if (FileAccess::Fd(file) < 0) return ErrFileNotOpen;
  ::close(FileAccess::Fd(file));
  // The -1 keeps the destructor from closing the descriptor again and makes a second FileClose
  // return 103.
  FileAccess::Fd(file) = -1;
  return ErrNone;
}

[[gnu::weak]] int FileErase(std::string_view dosPath) {
  return ::unlink(HostPathOf(dosPath).c_str()) == 0 ? ErrNone : ErrFileNotFound;
}

}  // namespace dos
