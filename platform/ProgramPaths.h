#pragma once
#include <string>

// The path of the running program file (from /proc/self/exe); empty when unknown.
std::string RunningProgramPath();

// The folder of a path with a trailing '/', or "" when it has none.
std::string FolderOf(const std::string& path);
// The last component of a path.
std::string BaseNameOf(const std::string& path);

// ${XDG_DATA_HOME:-~/.local/share}
std::string XdgDataHome();

bool FolderExists(const std::string& path);
// Creates one folder (mode 0755); true when it exists afterwards.
bool CreateFolder(const std::string& path);
bool FileExists(const std::string& path);
