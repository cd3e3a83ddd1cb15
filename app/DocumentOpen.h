#pragma once
#include <functional>
#include <string>

// Opens a document with the desktop's program for it (the shell's "open"), never through a
// command string. Tests replace the opener to see what would be opened.
void OpenDocument(const std::string& path);
using DocumentOpener = std::function<void(const std::string& path)>;
void SetDocumentOpener(DocumentOpener opener);  // nullptr: the desktop
