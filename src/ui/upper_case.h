#pragma once
// Upper-casing of code page 437 text: a..z and the accented letters that
// have a capital in the code page.

#include <string>
#include <string_view>

char UpperCaseChar(char c);
std::string UpperCase(std::string_view text);
