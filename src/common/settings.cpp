/*
 * Holds the settings shared by the program, starting from their declared defaults.
 */
#include "common/settings.h"

ProgramSettings Settings;
