#include "app/HelpDocument.h"

#include "app/DocumentOpen.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "platform/ProgramPaths.h"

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
  if (!file.empty() && FileExists(file))
    OpenDocument(file);
  else
    AskOwnQuestion(owner, 17);
}

void OpenHelpOrAsk(const std::string& contextFile, const std::string& manualFile, QWidget* owner) {
  OpenHelpChainOrAsk({contextFile, manualFile}, owner);
}

std::string HelpFolderFor(int32_t language) { return ExeDir + (language > 0 ? "PDFE/" : "PDFG/"); }

const char* ManualNameFor(int32_t language) {
  return language > 0 ? "Quorvex_V4 Manual.pdf" : "Quorvex_V4 Handbuch.pdf";
}
