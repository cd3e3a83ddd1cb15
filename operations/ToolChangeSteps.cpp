/*
 * Supplies the small steps the tool machine's paths share: parameter reads from ParamTable, macro
 * launches that push the macro state, lines handed to the controller channel, and waits for
 * replies and standstill. ToolAsk and ToolReplyArrived work as a pair: the ask clears
 * ReplyReceived, and each later poll either finds it set or lets ToolChangeWatchdog count against
 * the TOP parameter. The rest switches the tool dialog between its busy and idle look and opens,
 * closes or accepts the message box held in FahrMeldung.
 */
#include "operations/ToolChangeSteps.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/BoxImage.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/MachineControls.h"
#include "operations/Macro.h"
#include "operations/ToolChange.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/Werkwaehlenform.h"
#include "ui/main/Quorvex.h"

int32_t ToolParam(int key) { return ParamTable[key].value; }
bool ToolParamOn(int key) { return ParamTable[key].value != 0; }

bool ToolMacroDefined(int n) { return n > 0 && n < kMacroCount && MacroTable[n] != nullptr; }

void FireToolMacro(int n) {
  if (!ToolMacroDefined(n)) return;
  PendingMacro = n;
  ZustandOp(PUSH, ZsMacro);
}

void ToolSend(const char* line) { TQuorvex::ControllerChannel.SendString(line); }

// Lines longer than the 80-character buffer are cut off.
void ToolSendFormat(const char* format, long value) {
  char line[kToolStartLineLength * 2];
  std::snprintf(line, sizeof line, format, value);
  ToolSend(line);
}

void ToolSendFormat(const char* format, long a, long b) {
  char line[kToolStartLineLength * 2];
  std::snprintf(line, sizeof line, format, a, b);
  ToolSend(line);
}

void ToolAsk(const char* line) {
  ReplyReceived = 0;
  ToolSend(line);
}

bool ToolReplyArrived() {
  if (ReplyReceived) return true;
  ToolChangeWatchdog(ToolParam(P::TOP));
  return false;
}

// The caller stamps ToolStepTick before entering wait. In wait this holds 150 ticks, then asks
// "@X" and moves to check. In check, once the reply is in, moving axes send it back to wait with a
// fresh stamp; only standing axes return true.
bool ToolStandstill(int32_t wait, int32_t check) {
  if (ToolChangeSubstate == wait) {
    if (!(Tick > ToolStepTick + 150)) return false;
    ToolAsk("@X\r");
    ToolChangeWatchdog(0);
    ToolChangeSubstate = check;
    return false;
  }
  if (!ToolReplyArrived()) return false;
  if (AxesMoving) {
    ToolStepTick = Tick;
    ToolChangeSubstate = wait;
    return false;
  }
  return true;
}

namespace {
void Front(QWidget* image, bool shown) {
  if (!image) return;
  image->setVisible(shown);
  if (shown) image->raise();
}
}  // namespace

void ToolDialogLook(bool busy) {
  Twerkwaehlenform* const d = werkwaehlenform;
  if (!d) return;
  Front(d->ImageStopDisabled, !busy);
  Front(d->ImageStopRot, busy);
  Front(d->ImageOK, !busy);
  Front(d->ImageOKDisabled, busy);
  if (d->StopBtn) d->StopBtn->setEnabled(busy);
  if (d->OkBtn) d->OkBtn->setEnabled(!busy);
}

void OpenToolMessage(int section, int id) {
  NewOperationBox(FahrMeldung, GetText(section, id).c_str());
  ToolMessagePending = 1;
}

void CloseToolMessage() { CloseOperationBox(FahrMeldung, ToolMessagePending); }

void CloseShowingToolMessage() {
  if (FahrMeldung && ToolMessageShowing) FahrMeldung->done(QDialog::Accepted);
}
