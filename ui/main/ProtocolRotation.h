#pragma once
#include <string>

// Once a minute: a protocol file of 100,000,000 bytes or more becomes generation 1 (its
// name followed by 1), older generations move up to 9, the ninth is dropped, and a new
// file starts with a continuation banner.
void RotateProtocolFile();

// The banner's line: "--- <version> --- MM/DD/YY HH:MM:SS --- CONTINUE ---".
std::string ProtocolContinuationBanner(const std::string& version);
