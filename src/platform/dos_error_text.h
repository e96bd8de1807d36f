#pragma once
// The meanings of DOS and run-time error numbers, as the run time reports them.

#include <string_view>

namespace dos {

std::string_view DosErrorMeaning(int errorNumber);

}  // namespace dos
