#pragma once
#include <string>

// Writes the digitizing grid as a DIN/ISO program of paths over the surface, in millimetres
// relative to the grid's first point and start height: along X, and crosswise along Y too
// when asked; rows forwards and backwards or each from its start. Only with grid data.
void WriteDigitizeProgram(const std::string& fileName);
// The same with the two options given.
void WriteDigitizeProgram(const std::string& fileName, bool forwardsBackwards, bool crosswise);
