/*
 * Turns a DOS or run-time error number into a short English meaning by scanning a constant table
 * of pairs from the front, so the entries need no particular order. The views returned point at
 * string literals and stay valid for the whole run.
 */
#include "platform/dos/dos_error_text.h"

#include <array>
#include <string_view>
#include <utility>

namespace dos {

namespace {

// The count is part of the type and must change with the entries: a 32nd entry would not compile,
// while a removed one would leave a pair of 0 and an empty text at the end.
constexpr std::array<std::pair<int, std::string_view>, 31> ErrorMeanings{{
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {8, "Not enough memory"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {18, "No more files"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protected"},
    {151, "Bad drive request structure length"},
    {152, "Drive not ready"},
    {154, "CRC error in data"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
}};

}  // namespace

std::string_view DosErrorText(int errorNumber) {
  for (const auto& [number, meaning] : ErrorMeanings) {
    if (number == errorNumber) return meaning;
  }
  // Numbers in the gaps, such as 7 or 153, end here, and so does 0.
  return "Unknown error";
}

}  // namespace dos
