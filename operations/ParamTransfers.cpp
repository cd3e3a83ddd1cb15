/*
 * Runs the transfers between the parameter table and the controller's store as czustand steps;
 * most steps send one line through the sequencer and wait in the next state for its
 * acknowledgment. The write (80 to 87) checks the store with "&V0", sends "#V" for each dirty
 * entry, closes with "#C488,2" and "#W", and saves the files. The read (58 to 68) asks "&V22",
 * then reads each entry with "&V<n>". States 100 to 106 write the dirty entries in core mode 0 and
 * then restore the mode that "@M" reported, and 110 asks twice before starting the read.
 * paramIndex carries the entry position across states.
 */
#include "operations/ParamTransfers.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <cstring>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/ConnectionReplies.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

uint8_t ParamsInController = 0;
uint8_t ParamsChanged = 0;
uint8_t SignalsChanged = 0;

namespace {

int32_t paramIndex = 0;
int32_t savedComPort = 0;

bool Acknowledged() { return SequencerAcknowledged(); }

// While the controller holds the parameter set, the program's own parameter files are not
// the ones to save or load.
void ShowParamsInController(bool held) {
  ParamsInController = held ? 1 : 0;
  if (PagesDlg && PagesDlg->BitBtn4) PagesDlg->BitBtn4->setEnabled(!held);
  if (!Quorvex) return;
  for (QAction* a : {Quorvex->ParamSichern, Quorvex->ParamSichernals, Quorvex->Laden1})
    if (a) a->setEnabled(!held);
}

void CloseTransferBox() {
  if (FahrMeldung) FahrMeldung->done(QDialog::Accepted);
}

// The next entry from index on that still has to go to the store; -1 at the table's end.
int32_t NextDirty(int32_t index) {
  // Stops at the first entry without a key, so entries after it are never sent.
  for (int32_t n = index; n < kParamCount && ParamTable[n].key; ++n)
    if (ParamTable[n].dirty) return n;
  return -1;
}

// "#V<n>,<value>" for the next dirty entry (numbered from 1); false when none is left.
bool SendNextDirty(int32_t next) {
  const int32_t n = NextDirty(paramIndex);
  if (n < 0) return false;
  char line[40];
  // Entry numbers on the line start at 1, so table index 4 goes as "#V5,<value>". The dirty flag
  // is cleared before the line is sent.
  std::snprintf(line, sizeof line, "#V%d,%ld\r", n + 1, static_cast<long>(ParamTable[n].value));
  ParamTable[n].dirty = 0;
  // The next search starts after this entry, so each dirty entry goes once per pass.
  paramIndex = n + 1;
  SequencerSend(line, next);
  return true;
}

// The number after the comma of the last reply; false without one.
bool ReplyValue(int32_t& value) {
  const char* reply = LastReplyLine();
  const char* comma = reply ? std::strchr(reply, ',') : nullptr;
  // A reply without a comma, or no reply at all, gives false and leaves value unchanged.
  return comma && ReadNumber(comma + 1, value);
}

bool ErrorReply() {
  const char* reply = LastReplyLine();
  // A reply starting with '*' counts as an error from the controller.
  return reply && reply[0] == '*';
}

// The core mode of an "@M" reply ("@M01" gives 1).
int32_t CoreModeOfReply() {
  const char* reply = LastReplyLine();
  const char* at = reply ? std::strstr(reply, "@M") : nullptr;
  int32_t v = 0;
  // Without "@M" in the reply, the mode is 0.
  if (at) ReadNumber(at + 2, v);
  return v;
}

void NoParamSet() {
  if (Quorvex) Quorvex->SetOEMMode();
  ShowParamsInController(false);
  czustand = 12;
}

}  // namespace

void ShowTransferBox(int id) {
  // Any earlier box is deleted first, so only one FahrMeldung exists at a time.
  // SequencerMessagePending then leaves the box for the main window's timer to show.
  delete FahrMeldung;
  FahrMeldung = NewSequencerBox();
  std::string text = GetText(6, id);
  // The read box (id 18) gets a second text appended on the touch interface.
  if (id == 18 && TouchUiActive) text += " - " + GetText(2, 101);
  FahrMeldung->Label1->setText(QString::fromStdString(text));
  SequencerMessagePending = 1;
}

bool ParamTransferStep() {
  switch (czustand) {
    // Writing the store.
    case 80:
      if (ControllerOffline) {
        EndOperation();
        break;
      }
      ShowTransferBox(19);
      SequencerSend("@M0\r", 81);
      break;
    case 81:
      if (Acknowledged()) czustand = 82;
      break;
    case 82:
      SequencerSend("&V0\r", 83);
      ControllerErrorNo = 0;
      break;
    case 83:
      if (!Acknowledged()) break;
      // An error reply to "&V0" ends the write and turns the program's own save and load commands
      // back on.
      if (ErrorReply()) {
        ShowParamsInController(false);
        CloseTransferBox();
        EndOperation();
        break;
      }
      ShowParamsInController(true);
      paramIndex = 0;
      czustand = 84;
      break;
    case 84:
      // After the last dirty entry, "#C488,2" and then "#W" close the write, and state 87 saves
      // the parameter files.
      if (!SendNextDirty(85)) SequencerSend("#C488,2\r", 86);
      break;
    case 85:
      if (Acknowledged()) czustand = 84;
      break;
    case 86:
      if (Acknowledged()) SequencerSend("#W\r", 87);
      break;
    case 87:
      if (!Acknowledged()) break;
      SaveParamFiles("");
      EndOperation();
      CloseTransferBox();
      ClearEventCodes();
      break;

    // Reading the store.
    case 58:
      if (ControllerOffline) {
        czustand = 14;
        break;
      }
      ShowTransferBox(18);
      czustand = 59;
      break;
    case 59:
      if (!SequencerMessagePending) czustand = 60;
      break;
    case 60:
      // The store is read only on variant 0 with PCC set or in reset mode 2. Otherwise the
      // controller goes back to mode 0, OEM mode is applied, and the operation goes to 12.
      if ((ParamTable[P::PCC].value || SpecialParamsMode == 2) && ControllerVariant == 0) {
        SequencerSend("@M0\r", 61);
      } else {
        SequencerSend("@M0\r", 12);
        if (Quorvex) Quorvex->SetOEMMode();
      }
      break;
    case 61:
      if (Acknowledged()) czustand = 62;
      break;
    case 62:
      SequencerSend("&V22\r", 63);
      ControllerErrorNo = 0;
      break;
    case 63: {
      if (!Acknowledged()) break;
      int32_t held = 0;
      // "&V22" must answer with a value of at least 1. An error, an unreadable value or a value
      // below 1 means no set is held.
      if (ErrorReply() || !ReplyValue(held) || held < 1) {
        NoParamSet();
        break;
      }
      // CC is kept across the read and restored at 68, so the read never changes it.
      savedComPort = ParamTable[P::CC].value;
      paramIndex = 0;
      ShowParamsInController(true);
      czustand = 64;
      break;
    }
    case 64: {
      if (paramIndex >= kParamCount || !ParamTable[paramIndex].key) {
        SequencerSend("#C488,1\r", 67);
        break;
      }
      char line[24];
      std::snprintf(line, sizeof line, "&V%d\r", paramIndex + 1);
      SequencerSend(line, 65);
      break;
    }
    case 65: {
      if (!Acknowledged()) break;
      ParamEntry& e = ParamTable[paramIndex];
      int32_t v = 0;
      // A value is taken only from a reply without error and within the entry's minimum and
      // maximum. Interface-group entries keep their local value, and the index moves on either
      // way.
      if (!ErrorReply() && ReplyValue(v) && e.group != ParamGroupInterface && v >= e.minValue && v <= e.maxValue)
        e.value = v;
      ++paramIndex;
      czustand = 64;
      break;
    }
    case 67:
      if (Acknowledged()) SequencerSend("#W\r", 68);
      break;
    case 68:
      if (!Acknowledged()) break;
      ParamTable[P::CC].value = savedComPort;
      if (Quorvex) Quorvex->SetOEMMode();
      ApplyOemBrandName();
      SaveParamFiles("");
      czustand = 12;
      break;

    // Writing the changed entries with the core mode kept.
    case 100:
      if (ControllerOffline || !ParamsInController) {
        EndOperation();
        break;
      }
      // "@M" without a number asks for the current core mode, which state 105 restores.
      SequencerSend("@M\r", 101);
      break;
    case 101:
      if (!Acknowledged()) break;
      SavedCoreMode = CoreModeOfReply();
      SequencerSend("@M0\r", 102);
      break;
    case 102:
      if (!Acknowledged()) break;
      paramIndex = 0;
      czustand = 103;
      break;
    case 103:
      if (!SendNextDirty(104)) SequencerSend("#W\r", 105);
      break;
    case 104:
      if (Acknowledged()) czustand = 103;
      break;
    case 105: {
      if (!Acknowledged()) break;
      // Mode 2 is not restored on an unhomed machine: state 106 is entered without sending, with
      // ReplyReceived set as if a reply had come.
      if (SavedCoreMode == 2 && !MachineHomed) {
        ReplyReceived = 1;
        czustand = 106;
        break;
      }
      char line[16];
      std::snprintf(line, sizeof line, "@M%d\r", SavedCoreMode);
      SequencerSend(line, 106);
      break;
    }
    case 106:
      if (Acknowledged()) EndOperation();
      break;

    // Resetting the store: two confirmations, then the read.
    case 110: {
      TFrage first(Quorvex);
      if (first.Ask(6) != QuestionOk) {
        EndOperation();
        break;
      }
      TFrage second(Quorvex);
      if (second.Ask(7) != QuestionOk) {
        EndOperation();
        break;
      }
      // Mode 2 makes state 60 read the store even when PCC is 0.
      SpecialParamsMode = 2;
      czustand = 58;
      break;
    }
    default: return false;
  }
  return true;
}

