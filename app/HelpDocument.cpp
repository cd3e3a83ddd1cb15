#include "app/HelpDocument.h"

#include "app/DocumentOpen.h"
#include "app/QuestionBox.h"
#include "platform/ProgramPaths.h"

void OpenHelpOrAsk(const std::string& contextFile, const std::string& manualFile, QWidget* owner) {
  if (FileExists(contextFile)) {
    OpenDocument(contextFile);
  } else if (!manualFile.empty() && FileExists(manualFile)) {
    OpenDocument(manualFile);
  } else {
    AskOwnQuestion(owner, 17);
  }
}
