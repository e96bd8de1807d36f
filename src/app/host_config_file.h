#pragma once
// host.ini put in force at the host start.

#include <string>

namespace dos {

// Loads the file (a missing file leaves the defaults), mounts its drives and
// keeps its commands for RunProgram. Returns an error message or empty.
[[nodiscard]] std::string LoadHostConfig();

}  // namespace dos
