#include "run/DiscardJob.h"

#include "app/ProgramStateStack.h"
#include "job/JobLoadFlags.h"
#include "job/JobLoadView.h"
#include "ui/aux/FileListWindow.h"

void DiscardJob() {
  if (CurrentZustand == ZsCommand) {
    // The idle state goes under the sequencer that is running.
    ZustandOp(POP, 0);
    ZustandOp(REPLACE, ZsIdle);
    ZustandOp(PUSH, ZsCommand);
  } else {
    ZustandOp(REPLACE, ZsIdle);
  }
  DisableJobStartCommands();
  JobLoadState = 0;
  JobLoadAbort = 0;
  SetJobWindowTitle(false);
  HideFileList();
}
