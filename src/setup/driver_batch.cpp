#include "setup/driver_batch.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/batch_safe_text.h"
#include "common/program_dir.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/files.h"
#include "platform/dos/program.h"
#include "platform/text/pstring.h"

namespace {

String255 LoadOnceStartLine() {
  String255 line = "quarvel STARTUP ";
  for (int i = 1; i <= 9; ++i) {
    if (i > 1) line += ' ';
    // The same filter as DOOMTMP.BAT's: no second command, redirection or
    // pipe, and a '%' that a DOS shell keeps.
    line += BatchSafeText(dos::ParamStr(i));
  }
  return line;
}

// The batch file's lines, each ended by CR LF.
std::string BatchText(DriverBatchForm form) {
  std::vector<std::string> lines = {
      "@echo off", "rem Quarvel",
      "rem ************************************************************"};
  if (form == DriverBatchForm::LoadOnce) {
    lines.insert(lines.end(), {std::string(LoadOnceStartLine().View()), "cls",
                               "if errorlevel 200 goto END", "call doomtmp.bat"});
  } else {
    lines.insert(lines.end(), {":LOOP", "quarvel STARTUP %1 %2 %3 %4 %5 %6 %7 %8 %9", "cls",
                               "if errorlevel 200 goto END", "call doomtmp.bat",
                               "echo Re-Loading Quarvel now.", "pause", "cls", "goto LOOP"});
  }
  lines.emplace_back(":END");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// True when the file at `path` holds exactly `text`.
bool Holds(const std::string& path, const std::string& text) {
  dos::File file;
  if (dos::FileOpenRead(file, path) != dos::ErrNone) return false;
  std::uint32_t size = 0;
  std::string old(text.size(), '\0');
  const bool same = dos::FileSize(file, size) == dos::ErrNone && size == text.size() &&
                    dos::FileRead(file, old.data(), old.size()) == dos::ErrNone && old == text;
  static_cast<void>(dos::FileClose(file));
  return same;
}

}  // namespace

void WriteDriverBatch(DriverBatchForm form) {
  const std::string path = HomeFile("doomrun.bat");
  const std::string text = BatchText(form);
  // The batch of the last start is left as it is: writing it anew changes the
  // folder, and what runs keep of a big folder would be read again.
  if (Holds(path, text)) return;
  dos::File file;
  dos::CheckIo(dos::FileCreate(file, path), "WriteDriverBatch");
  dos::CheckIo(dos::FileWrite(file, text.data(), text.size()), "WriteDriverBatch");
  dos::CheckIo(dos::FileClose(file), "WriteDriverBatch");
}

void StuffKeys(std::string_view text) {
  // Keys from the keyboard reach the queue only while the program polls, so
  // storing a key and moving the tail cannot be interleaved here.
  const String255 keys = text;
  for (char c : keys.View()) {
    const std::uint8_t slot = dos::PeekBiosByte(dos::KeyboardTailOffset);
    std::uint8_t next = static_cast<std::uint8_t>(slot + 2);
    if (next > 60) next = 30;
    // A full queue keeps one slot empty: the tail never catches up with the head.
    if (next == dos::PeekBiosByte(dos::KeyboardHeadOffset)) return;
    dos::PokeBiosWord(slot, static_cast<std::uint8_t>(c));
    dos::PokeBiosByte(dos::KeyboardTailOffset, next);
  }
}
