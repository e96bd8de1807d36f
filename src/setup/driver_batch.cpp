#include "setup/driver_batch.h"

#include <string>

#include "common/batch_safe_text.h"
#include "common/program_dir.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/pstring.h"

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

void WriteLine(dos::File& file, std::string_view line) {
  dos::CheckIo(dos::FileWriteLine(file, line), "WriteDriverBatch");
}

}  // namespace

void WriteDriverBatch(DriverBatchForm form) {
  dos::File file;
  dos::CheckIo(dos::FileCreate(file, HomeFile("doomrun.bat")), "WriteDriverBatch");
  WriteLine(file, "@echo off");
  WriteLine(file, "rem Quarvel");
  WriteLine(file, "rem ************************************************************");
  if (form == DriverBatchForm::LoadOnce) {
    WriteLine(file, LoadOnceStartLine());
    WriteLine(file, "cls");
    WriteLine(file, "if errorlevel 200 goto END");
    WriteLine(file, "call doomtmp.bat");
  } else {
    WriteLine(file, ":LOOP");
    WriteLine(file, "quarvel STARTUP %1 %2 %3 %4 %5 %6 %7 %8 %9");
    WriteLine(file, "cls");
    WriteLine(file, "if errorlevel 200 goto END");
    WriteLine(file, "call doomtmp.bat");
    WriteLine(file, "echo Re-Loading Quarvel now.");
    WriteLine(file, "pause");
    WriteLine(file, "cls");
    WriteLine(file, "goto LOOP");
  }
  WriteLine(file, ":END");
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
