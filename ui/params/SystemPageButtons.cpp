// The system page's buttons for the dated log file and for the whole parameter table's copy
// in the controller.
#include <QPushButton>
#include <unistd.h>

#include <cstdio>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "operations/SequencerPush.h"
#include "platform/ProgramPaths.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

void TPagesDlg::logfiledeleteClick() {
  // Only the program's own log file, and only when there is one: never a folder of that name.
  if (LogFileName.empty() || !FileExists(LogFileName)) return;
  std::FILE* f = std::fopen(LogFileName.c_str(), "r");
  if (!f) return;
  ProtocolLine("Delete log file");
  std::fclose(f);
  ::unlink(LogFileName.c_str());
}

// A transfer asked for while the sequencer runs waits for it: pushing state 5 then would reset
// the running operation in the middle of its transfer.
void TPagesDlg::storenowClick(QObject* sender) {
  if (sender == storenow) {
    ProtocolLine("Store parameters at controller");
    for (int n = 0; ParamTable[n].key; ++n) ParamTable[n].dirty = 1;
    PushCommandOp(20);
  } else if (sender == loadnow) {
    ProtocolLine("Load parameters from controller");
    PushCommandOp(21);
  }
}
