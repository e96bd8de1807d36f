/*
 * Holds the answers and the step state that the wizard's steps share.
 */
#include "common/launch_choices.h"

LaunchChoicesRecord LaunchChoices;
WizardStateRecord WizardState;
