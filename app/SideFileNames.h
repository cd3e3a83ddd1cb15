#pragma once
#include <string>

// Fills ExePath, ExeDir, the help, template and profile folders and the side-file names from
// the path of the program file. The profile folder is created when it is missing.
void BuildSideFileNames(const std::string& programFile);

// Switches the protocol on: names PRO and KON after the program, moves the older
// generations on, writes the first line and sets the buffering level.
void StartProtocolFile(int level);
