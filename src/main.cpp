/*
 * Returns the exit code of an answered host option at once, else runs StartUp through
 * RunDosProgram.
 */
#include "app/host_options.h"
#include "app/run_dos_program.h"
#include "launch/program_state.h"
#include "launch/startup.h"

int main(int argc, char** argv) {
  if (const auto answered = AnswerHostOption(argc, argv)) return *answered;
  return dos::RunDosProgram(argc, argv, {[] { StartUp(); }, ResetProgramState});
}
