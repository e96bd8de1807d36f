// The pick-list menu and the line editor under any request block, field
// geometry, initial text and key sequence: no access outside the records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "launch/program_state.h"
#include "platform/bios/screen.h"
#include "platform/dos/program.h"
#include "platform/machine.h"
#include "platform/terminal/headless_backend.h"
#include "ui/line_editor.h"
#include "ui/menu.h"

namespace {

struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t Next() { return at < size ? data[at++] : 0; }
  std::string Text() {
    const std::size_t n = Next();
    std::string text;
    for (std::size_t i = 0; i < n && at < size; ++i) text += static_cast<char>(Next());
    return text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dos::ResetMachine();
  dos::StartHeadlessBackend();
  ResetProgramState();
  Bytes in{data, size};
  const bool menu = in.Next() & 1;
  if (menu) {
    MenuRequest.MenuItemCount = static_cast<std::int16_t>(static_cast<std::int8_t>(in.Next()));
    MenuRequest.MenuChoice = static_cast<std::int16_t>(static_cast<std::int8_t>(in.Next()));
    MenuRequest.KeepMenuChoice = in.Next() & 1;
    GlowState.GlowPosition = static_cast<std::int16_t>(static_cast<std::int8_t>(in.Next()));
    for (int i = 1; i <= 12; ++i) MenuRequest.MenuItems[i] = in.Text();
  }
  const int column = in.Next() % 81;
  const int row = in.Next() % 26;
  const std::uint8_t width = in.Next();
  const std::uint8_t maxLength = in.Next();
  const std::uint8_t layout = in.Next() & 1;
  const std::uint8_t overwrite = in.Next() & 1;
  const std::string prompt = in.Text();
  const std::string initial = in.Text();
  while (in.at + 1 < in.size) {
    const std::uint8_t ch = in.Next();
    const std::uint8_t scan = in.Next();
    if (ch == 0xFF && scan == 0xFF) {
      dos::ScriptIdlePolls(1501);
    } else {
      dos::ScriptKey(ch, scan);
    }
  }
  // The script ends with the key that closes the screen, so that a
  // waiting menu does not poll on until the headless limit.
  if (menu) {
    dos::ScriptKey(27, 1);
  } else {
    dos::ScriptKey(13, 28);
  }
  try {
    if (menu) {
      RunMenu();
    } else {
      String255 result;
      dos::GotoXY(column, row);
      EditLine(prompt, result, width, maxLength, initial, layout, 0, overwrite);
      if (result.Length() > 255) __builtin_trap();
    }
  } catch (const dos::ProgramExit&) {
  }
  return 0;
}
