/*
 * Gives the shared DOS error code its single definition, initially 0.
 */
#include "support/program_error.h"

LONG error = 0;
