#pragma once
#include <cstdint>

#include "job/readers/NcpReader.h"  // the detection of an NCP file sets its unit factors

// Guesses the data format (SP, through SetDataFormat) and for some formats the unit (MA) of
// JobFileName from its first 50 significant lines, and writes one protocol line with the
// token counts. With AI off the user's format stays.
void DetectJobFormat();
