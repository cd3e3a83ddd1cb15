/*
 * Defines the commit and profile-mark flags, each starting at zero.
 */
#include "ui/params/CommitFlags.h"

uint8_t ParamsCommitted = 0;
uint8_t ProfileChanged = 0;
uint8_t ProfileMarkPending = 0;
