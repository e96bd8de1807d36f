/*
 * Gives AnswerHostOption the arguments first; StartUp runs only when that returns no exit code.
 */
#include "host_options.h"
#include "launch/startup.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  if (const auto answered = AnswerHostOption(argc, argv)) return *answered;
  return dos::RunDosProgram(argc, argv, [] { StartUp(); });
}
