#pragma once
#include <cstdint>

// Set by the loader while the job-text list is being filled; state 1 waits for it.
extern uint8_t NcListingPending;
// Reads the job file's text lines into TQuorvex::NcLines and clears NcListingPending.
void LoadNcListing();
