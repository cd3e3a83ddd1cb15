/*
 * Runs teach-in as a sub-state machine that TeachInStep advances one step per call. State 0
 * creates the dialog and arms its timer, state 1 sends "@Y" to ask the controller about its
 * switches, and state 2 reads the reply. State 10 follows the machine position and reads the
 * controller keys, while 30/31 and 40/41 push manual mode to jog and then take the position
 * reached. The dialog's buttons only set TeachState and TeachMode. RecordPoint turns each reached
 * point into program lines and inserts them into the dialog's list.
 */
#include "operations/TeachIn.h"

#include <QPushButton>
#include <QTimer>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/SoftLimits.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/PosMove.h"
#include "operations/TeachinForm.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/MainKeyState.h"
#include "ui/main/Quorvex.h"

int32_t ManualTeachMode = 0;
int32_t TeachState = 0;
TeachPoint TeachOrigin;
TeachPoint TeachLastPoint;
int32_t TeachMode = 0;
TeachPoint TeachArc[3];
// Set by state 0 and cleared by the dialog's timer once it shows the dialog; state 1 waits until
// it is clear.
uint8_t TeachFormShowPending = 0;
uint8_t TeachSaved = 1;

namespace {
// No case handles 3, so the step does nothing until the dialog's timer sets 20 after the dialog
// ends.
constexpr int32_t kWaitForClose = 3;
// The key-table entries of the jog keys, the start key, Alt and Shift.
constexpr int kKeyAlt = 0, kKeyShift = 1, kKeyStart = 2, kFirstJogKey = 4, kLastJogKey = 9;

// Copies all four axes of MachinePosition.
TeachPoint MachinePoint() {
  TeachPoint p;
  for (int a = 0; a < 4; ++a) p.a[a] = MachinePosition[a];
  return p;
}

// Ends the modal dialog; Timer1Timer then sets state 20, which pops teach-in and deletes the form.
void CloseDialog() {
  if (TeachinForm) TeachinForm->done(QDialog::Accepted);
}

// The mode is set before the push so that manual mode finds it when it starts.
void Jog(int32_t mode) {
  ManualTeachMode = mode;
  ZustandOp(PUSH, ZsManual);
}

// The point the jog ended at (sub-state 41).
void RecordPoint() {
  const TeachPoint p = MachinePoint();
  // An unchanged point records nothing and returns to idle, unless it is an arc's end point.
  if (p == TeachLastPoint && TeachMode != 2) {
    ClearEventCodes();
    TeachState = 10;
    return;
  }
  // Without the dialog the sub-state stays 41.
  if (!TeachinForm) return;
  const TeachLineRules rules = TeachinForm->LineRules();
  if (TeachMode == 0) {
    const bool lowered = TeachinForm->Lowered();
    TeachinForm->TeachInsertLine(TeachPointLine(rules, lowered, p, TeachLastPoint, TeachOrigin, false));
    TeachLastPoint = p;
    PopEventCode();
    // When lowered, state 41 is kept and manual mode is pushed again, so the points chain until
    // the operator confirms an unchanged point.
    if (lowered)
      ZustandOp(PUSH, ZsManual);  // the next point of the chain
    else
      TeachState = 10;
    return;
  }
  // The middle point is stored and the end point is jogged to (mode 4), still in state 41.
  if (TeachMode == 1) {
    TeachArc[1] = p;
    TeachMode = 2;
    PopEventCode();
    Jog(4);
    return;
  }
  // The end becomes the next arc's start and the middle is asked for again (mode 3), so arcs
  // chain; for the drill format the line is empty and nothing is inserted.
  TeachArc[2] = p;
  const std::string line = TeachArcLine(rules, TeachArc[0], TeachArc[1], TeachArc[2], TeachOrigin);
  if (!line.empty()) TeachinForm->TeachInsertLine(line);
  TeachLastPoint = p;
  TeachArc[0] = p;
  TeachMode = 1;
  PopEventCode();
  Jog(3);
}
}  // namespace

// Keys below 128 carry Alt as +1000 and Shift as +2000, so key 65 with both held becomes 3065.
// Release codes are the key's code plus 128.
void TeachKeyCheck() {
  if (!KeypadActive || !HasEventCode() || !TeachinForm) return;
  int32_t code = PopEventCode();
  if (code < 128) {
    if (KeyAltDown) code += 1000;
    if (KeyShiftDown) code += 2000;
  }
  // The Alt key itself and table entries 4 to 9 count as jog keys.
  bool jogKey = code == KeyCodeTable[kKeyAlt];
  for (int k = kFirstJogKey; k <= kLastJogKey; ++k) jogKey = jogKey || code == KeyCodeTable[k];
  if (jogKey) {
    // The code is put back into the queue, not consumed.
    PushBackEventCode(code);
    SoftLimitsActive = ParamTable[P::MBC].value;
    // Button3 can be used only after teach-in has started, so before that a jog key goes to the
    // zero point.
    if (TeachinForm->Button3->isEnabled())
      TeachinForm->Button3Click();
    else
      TeachinForm->Button2Click();
  } else if (code == KeyCodeTable[kKeyStart]) {
    // The start key starts an arc only while Button7 is enabled, which is while "Senken" is
    // chosen.
    if (TeachinForm->Button7->isEnabled()) {
      SoftLimitsActive = ParamTable[P::MBC].value;
      TeachinForm->Button7Click();
    }
  } else if (code == KeyCodeTable[kKeyShift]) {
    KeyShiftDown = 1;
  } else if (code == KeyCodeTable[kKeyShift] + 128) {
    KeyShiftDown = 0;
  } else if (code == KeyCodeTable[kKeyAlt] + 128) {
    KeyAltDown = 0;
  }
}

void TeachInStep() {
  // A controller error ends teach-in by closing the dialog, and the error is cleared.
  if (ControllerErrorNo != 0) {
    CloseDialog();
    ControllerErrorNo = 0;
    return;
  }
  switch (TeachState) {
    case 0:
      TeachinForm = new TTeachinForm(nullptr);
      TeachFormShowPending = 1;
      TeachState = 1;
      // The timer shows the dialog modally on a later tick and clears TeachFormShowPending.
      TeachinForm->Timer1->start();
      ManualTeachMode = 0;
      break;
    case 1:
      if (TeachFormShowPending) break;
      // Offline, the switch query is skipped.
      if (ControllerOffline) {
        TeachState = 10;
      } else {
        // The flag is cleared before sending so that only the reply to this query counts.
        ReplyReceived = 0;
        TQuorvex::ControllerChannel.SendString("@Y\r");
        TeachState = 2;
      }
      break;
    case 2: {
      if (!ReplyReceived) break;
      const char* reply = LastReplyLine();
      // Characters 4 and 5 must both be '0'; a reply shorter than six characters counts as a
      // pressed switch.
      if (reply && std::strlen(reply) >= 6 && reply[4] == '0' && reply[5] == '0') {
        TeachState = 10;
      } else {
        // A limit or reference switch is pressed: teach-in ends with the dialog.
        TeachState = kWaitForClose;
        ShowError(262);
        CloseDialog();
      }
      break;
    }
    case 10:
      // While idle, the last point follows the machine, so the next line starts from where the
      // machine stands.
      TeachLastPoint = MachinePoint();
      ManualTeachMode = 0;
      TeachKeyCheck();
      break;
    case 20:
      ManualTeachMode = 0;
      ClearEventCodes();
      TeachState = 0;
      // The state is popped before the form is deleted; TeachinForm is then null for later calls.
      ZustandOp(POP, 0);
      delete TeachinForm;
      TeachinForm = nullptr;
      break;
    case 30:
      // With the touch UI, the position dialog is pushed and the origin is not taken here.
      if (TouchUiActive) {
        PosMoveKind = 1;
        ZustandOp(PUSH, ZsPosMove);
        TeachState = 10;
      } else {
        TeachState = 31;
        Jog(1);
      }
      break;
    case 31:
      // Reached after manual mode pops at the zero point.
      TeachOrigin = MachinePoint();
      TeachState = 10;
      ClearEventCodes();
      break;
    case 40:
      TeachState = 41;
      // TeachMode 0 jogs as a line point (2), and 1 jogs as an arc middle point (3).
      Jog(TeachMode + 2);
      break;
    case 41: RecordPoint(); break;
    default: break;
  }
}
