#pragma once
// Words at blanks (spaces, tabs, line ends), as a command line is split.

#include <string>
#include <string_view>
#include <vector>

namespace dos {

std::vector<std::string> SplitArguments(std::string_view arguments);

}  // namespace dos
