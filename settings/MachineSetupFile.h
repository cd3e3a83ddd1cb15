#pragma once
#include <string>

// Writes the machine settings (parameter, tool, macro, key and core system files) into one
// file at path, after saving the parameter and macro files. silent: no message, and the
// current program state is left once the file is written. A failed write shows error 56 and
// leaves no file.
void SaveMachineSetupFile(const std::string& path, bool silent);
