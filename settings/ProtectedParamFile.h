#pragma once
#include <string>

// True when a chosen parameter file name would overwrite the protected parameter file: the
// chosen path contains the protected one regardless of letter case, as given or once both
// are made absolute with links and ".." resolved as far as the file system allows.
bool NamesProtectedParamFile(const std::string& chosen, const std::string& protectedPath);
