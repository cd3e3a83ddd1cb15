#pragma once
#include <string>

// Moves the older protocol generations on: PRO9 is deleted, PRO8 becomes PRO9, …, PRO1
// becomes PRO2 and the current file becomes PRO1; each rename only when its source opens.
void RotateProtocolGenerations(const std::string& protocolFile);
