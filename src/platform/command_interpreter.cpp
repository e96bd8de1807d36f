#include "platform/command_interpreter.h"

namespace dos {

// Placeholder until the command interpreter lands: nothing runs.
int RunCommandInterpreterOnQueuedKeys(int exitCode) { return exitCode; }

}  // namespace dos
