#include "launch/startup.h"
#include "platform/program.h"

int main(int argc, char** argv) { return dos::RunDosProgram(argc, argv, [] { StartUp(); }); }
