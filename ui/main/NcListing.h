#pragma once
#include <cstdint>
#include <string_view>

// Set by the loader while the job-text list is being filled; state 1 waits for it.
extern uint8_t NcListingPending;
// The job-text lists serve and track lines only while it is set.
extern uint8_t NcListingReady;
// Reads the job file's text into TQuorvex::NcLines, one list line per source line.
void LoadNcListing();
// True when the bytes are valid UTF-8 (pure ASCII included).
bool IsValidUtf8(std::string_view bytes);
