#pragma once
#include <string>

// The built-in codes of the user levels (expert password PW1, service password and PIN PW2)
// are not held in the code: they come from DefaultCodes.txt in the resources folder, lines
// "PW1=<number>" and "PW2=<number>". Each code found, in its limits, becomes the start-up
// value of its parameter; a missing file or a bad line leaves the code at 0.
// resourceDir ends in '/'. False when the file cannot be read.
bool LoadBuiltInCodeDefaults(const std::string& resourceDir);
