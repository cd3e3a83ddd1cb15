#include "app/ErrorDisplay.h"

#include <string>

#include "app/LogFile.h"
#include "app/ProgramStateStack.h"
#include "core/host/Protocol.h"

// Until the error box and the language texts are built, an error is logged and traced,
// and state 18 stands while it is reported.
void ShowError(int32_t number, int32_t detail, const char* text) {
  std::string logText = "*** ERROR *** " + std::to_string(number);
  if (text && *text) logText += std::string(" - ") + text;
  if (number == 39 || number == 58) logText += " - " + std::to_string(detail);
  WriteLogFile(logText.c_str());
  // Error 3 reports a full stack: it must not push into it.
  const bool pushed = !ZustandStackFull();
  if (pushed) ZustandOp(PUSH, ZsErrorMessage);
  if (pushed) ZustandOp(POP, 0);
  ProtocolLine(logText);
}
