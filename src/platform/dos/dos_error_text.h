#pragma once
// The meanings of DOS and run-time error numbers, as the run time reports them.

#include <string_view>

namespace dos {

// "Unknown error" for a number without a meaning.
std::string_view DosErrorText(int errorNumber);

}  // namespace dos
