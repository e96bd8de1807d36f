/*
 * Declares an editor that reports through two places, the caller's result string and the shared
 * LineEditor record.
 */
#pragma once
// The one-line text editor with its scrolling field, and PadText.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/setting_codes.h"
#include "platform/text/pstring.h"

struct LineEditorRecord {
  std::uint8_t EditExitCode = EditAccepted;  // EditExitCodeValue
};
extern LineEditorRecord LineEditor;

// `width` is the field's size on screen, `maxLength` the length at which inserting stops;
// `initial` may be `result` itself.
void EditLine(std::string_view prompt, String255& result, std::uint8_t width,
              std::uint8_t maxLength, std::string_view initial, std::uint8_t layout,
              std::uint8_t mode, std::uint8_t overwrite);
std::string PadText(std::uint8_t width, std::string_view text, std::uint8_t alignment);
