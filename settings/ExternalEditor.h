#pragma once
#include <string>

// The external editor program is kept only when its path fits the parameter's text store and
// names an existing regular file (links followed) that the user may execute; the path keeps
// its case, since another case names another file.
bool ExternalEditorAcceptable(const std::string& path);
