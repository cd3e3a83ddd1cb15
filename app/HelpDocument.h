#pragma once
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// Context help: the context file when it exists (links followed), else the manual, else
// question 17 over the owner. Nothing is opened when neither exists.
void OpenHelpOrAsk(const std::string& contextFile, const std::string& manualFile, QWidget* owner);

// A chain of help candidates, most specific first: the first that exists as a file, else the
// last one (empty entries are skipped; an empty chain gives an empty name).
std::string FirstExistingHelp(const std::vector<std::string>& chain);
// The chain's file when one exists, else question 17 over the owner.
void OpenHelpChainOrAsk(const std::vector<std::string>& chain, QWidget* owner);

// The help folder (the program folder's German or English help) and the manual's file name
// for a language index: 0 is German, every other index English.
std::string HelpFolderFor(int32_t language);
const char* ManualNameFor(int32_t language);

// A help document that may be opened: an existing regular file whose name ends in ".pdf"
// and that lies, links resolved, inside one of the folders.
bool IsHelpDocumentIn(const std::string& path, const std::vector<std::string>& folders);
// The chain's first such document, else question 17 over the owner.
void OpenHelpChainWithinOrAsk(const std::vector<std::string>& chain, const std::vector<std::string>& folders,
                              QWidget* owner);
