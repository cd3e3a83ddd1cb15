/*
 * Picks a help file from candidate paths and opens it with OpenDocument, or asks question 17 over
 * the owner when none fits. One chain takes the first existing file; the other also requires a
 * .pdf lying, links resolved, inside a given folder.
 */
#include "app/HelpDocument.h"

#include "app/DocumentOpen.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "platform/ProgramPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

std::string FirstExistingHelp(const std::vector<std::string>& chain) {
  std::string last;
  for (const std::string& candidate : chain) {
    if (candidate.empty()) continue;
    if (FileExists(candidate)) return candidate;
    last = candidate;
  }
  return last;
}

void OpenHelpChainOrAsk(const std::vector<std::string>& chain, QWidget* owner) {
  const std::string file = FirstExistingHelp(chain);
  // FirstExistingHelp may return a last candidate that does not exist, so existence is checked
  // again here.
  if (!file.empty() && FileExists(file))
    OpenDocument(file);
  else
    AskOwnQuestion(owner, 17);
}

void OpenHelpOrAsk(const std::string& contextFile, const std::string& manualFile, QWidget* owner) {
  OpenHelpChainOrAsk({contextFile, manualFile}, owner);
}

// Only indexes above 0 pick the English folder; 0 and negative indexes pick the German one.
std::string HelpFolderFor(int32_t language) { return ExeDir + (language > 0 ? "PDFE/" : "PDFG/"); }

const char* ManualNameFor(int32_t language) {
  return language > 0 ? "Quorvex_V4 Manual.pdf" : "Quorvex_V4 Handbuch.pdf";
}

bool IsHelpDocumentIn(const std::string& path, const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  if (path.size() < 4 || !FileExists(path)) return false;
  std::string ending = path.substr(path.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ending != ".pdf") return false;
  std::error_code ec;
  // canonical resolves links and "..", so a path that leads out of a folder through them does not
  // match that folder.
  const fs::path file = fs::canonical(path, ec);
  if (ec) return false;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const fs::path dir = fs::canonical(folder, ec);
    if (ec) continue;
    const fs::path rel = file.lexically_relative(dir);
    // lexically_relative is empty when no relative path exists, and it starts with ".." when the
    // file lies outside dir.
    if (!rel.empty() && *rel.begin() != "..") return true;
  }
  return false;
}

void OpenHelpChainWithinOrAsk(const std::vector<std::string>& chain, const std::vector<std::string>& folders,
                              QWidget* owner) {
  for (const std::string& candidate : chain)
    if (IsHelpDocumentIn(candidate, folders)) {
      OpenDocument(candidate);
      return;
    }
  AskOwnQuestion(owner, 17);
}
