#pragma once
// Folders the user types, in DOS form or in the host's form, as full DOS paths.

#include <string>
#include <string_view>

namespace dos {

// The host directory the program was started from, before it moved to a
// DOOM folder of its own; empty means the working directory.
void SetHostStartDirectory(std::string hostDir);

// The full DOS path of a typed folder. A text that starts with a drive and
// "\" is given back as it is. DOS forms without one ("WADS", "..\WADS",
// "\GAMES", "D:WADS") and host forms ("/home/me/doom", "~/doom", "./wads")
// are expanded; relative ones are taken from the folder the program was
// started from. Host names are matched without regard to case, since the
// line editor types capitals.
std::string FullPathOfTyped(std::string_view typed);

}  // namespace dos
