/*
 * Runs the host's command sequencer as a state machine, one step per call of COMMANDSENDEN, with
 * the step held in czustand. At step 0 the requested CommandOp is looked up in a table that gives
 * its protocol line and its first step. Every later step of the connection check is handled here,
 * and any other step goes to SequencerOperationStep. A step sends a line with SequencerSend and
 * moves to a wait step, which then polls SequencerAcknowledged or ListRunStep on later calls while
 * CommandTimeout times the wait.
 */
#include "operations/CommandSequencer.h"

#include <cstdio>

#include "app/ErrorDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/SplashWindow.h"
#include "app/BoxImage.h"
#include "operations/WelcomeLogo.h"
#include "ui/aux/OperatingCounters.h"
#include "app/FileNames.h"
#include "platform/ProgramPaths.h"
#include "app/ModalForms.h"
#include "app/QuestionBox.h"
#include "core/host/ReceivePump.h"
#include "operations/CommandList.h"
#include "operations/ConnectionEvaluation.h"
#include "operations/ConnectionQueryList.h"
#include "operations/ConnectionReplies.h"
#include "operations/NamedControls.h"
#include "operations/SignalMapRun.h"
#include "run/JobOverrides.h"
#include "ui/params/PagesDlg.h"
#include <cstring>
#include <QLabel>
#include <QStatusBar>

int32_t czustand = 0;
int32_t CommandOp = 0;
uint8_t StartupCheckDone = 0;
int32_t ControllerVersion = 0;
int32_t ControllerVariant = 0;
int32_t ControllerKindFlag = 0;
int32_t ControllerIsUsbType = 0;
int32_t ControllerIdNumber = 0;
int32_t ControllerHardwareNumber = 0;
int32_t ControllerSerialNumber = 0;
uint8_t LinkTimedOut = 0;
uint8_t ReferenceMonitorOn = 0;
uint8_t ColletState = 0;
uint8_t KeypadActive = 0;
uint8_t CoreResetReloading = 0;
uint8_t ToolSensorAssigned = 0;
uint8_t SequencerMessagePending = 0;
std::string ProgramTitle;
uint8_t RehomingPossible = 0;
uint8_t AllAxesQuery = 0;
int32_t SavedCoreMode = 0;
int32_t InputReadValue = 0;

namespace {

// Ticks the presence test of step 7 waits for an answer to "@M" before the controller is taken as
// offline.
constexpr int32_t kPresenceWait = 500;

// The step whose wait CommandTimeout is timing; the start value matches no step in use, so the
// first call only starts a count.
int32_t timeoutState = -9999;
int32_t timeoutTick = 0;
int32_t presenceTick = 0;

void SendAndWait(const char* line, int32_t next) { SequencerSend(line, next); }
bool Acknowledged() { return SequencerAcknowledged(); }

// The welcome window, or without a picture a box with text 6/17; the main window's timer
// shows either.
void Greeting() {
  // The box is made only if WelcomeShown is still clear after the attempt, and any earlier box is
  // deleted first.
  if (!WelcomeShown) ShowWelcomeLogo();
  if (!WelcomeShown) {
    delete FahrMeldung;
    FahrMeldung = NewSequencerBox();
    FahrMeldung->Label1->setText(QString::fromStdString(GetText(6, 17)));
  }
  SequencerMessagePending = 1;
  czustand = 6;
}

// The status text of the welcome window, or without it the first label of the box.
void ShowCheckStatus(const std::string& text) {
  if (WelcomeForm)
    WelcomeForm->StatusBar1->showMessage(QString::fromStdString(text));
  else if (FahrMeldung)
    FahrMeldung->Label1->setText(QString::fromStdString(text));
}

// The number after the letter of the last reply ("@C63" gives 63); fallback without one.
int32_t ReplyNumberAfter(char letter, int32_t fallback) {
  const char* reply = LastReplyLine();
  // The search starts after the first character, so the leading '@' is skipped; an absent or empty
  // reply keeps the fallback.
  const char* at = reply && reply[0] ? std::strchr(reply + 1, letter) : nullptr;
  int32_t v = fallback;
  if (at) ReadNumber(at + 1, v);
  return v;
}

bool SideFileExists(const std::string& folder, const char* ext) {
  return FileReadable(MakeExeFileName(folder + BaseNameOf(ExePath), ext));
}

// The machine-type files beside the program, else in its MAT folder: the selection runs
// (and the check again after it), or the parameter reset is offered. Online only.
bool MachineTypeStep() {
  if (ControllerOffline) return false;
  // Each folder is checked for a MAT file before an MA file, and the first hit ends the search, so
  // a file beside the program wins over one in MAT/.
  for (const std::string& folder : {ExeDir, ExeDir + "MAT/"}) {
    if (SideFileExists(folder, "MAT")) {
      ZustandOp(PUSH, ZsMachineType);
      return true;
    }
    if (SideFileExists(folder, "MA")) {
      if (Quorvex && Quorvex->paramreset) Quorvex->paramreset->setEnabled(true);
      return false;
    }
  }
  return false;
}

// The start-up chain: the notices run last pushed first, after the check has popped.
void StartupChain() {
  // Returns until the welcome window may close, so step 13 repeats on later calls.
  if (!CloseWelcomeWhenDue()) return;
  ClearEventCodes();
  // With OEM 6, a file named after the program with extension RDY and holding "ready" is written.
  if (ParamTable[P::OEM].value == 6) {
    if (FILE* f = std::fopen(MakeExeFileName(ExePath, "RDY").c_str(), "wb")) {
      std::fputs("ready\n", f);
      std::fclose(f);
    }
  }
  // The state stack is last in, first out: the news notice runs before the backup, and a firmware
  // prompt pushed below runs before both.
  ZustandOp(PUSH, ZsBackup);
  ZustandOp(PUSH, ZsNewsNotice);
  ProtocolLineFormat("ccversion : %d", ControllerVersion);
  ReconcileBDZ();
  // An unknown version (no answer, or none readable) is not taken for an old firmware.
  if (ControllerVersion > 0 && ControllerVersion < 16204) {
    FirmwareUpdateDue = 1;
    ZustandOp(PUSH, ZsFirmwarePrompt);
  }
  SetControlShown(PagesDlg, "PanelKritischerBereich", ControllerVersion >= 16099);
  // Step 0 with CommandOp still set makes COMMANDSENDEN start that operation again from its first
  // step, which gives the second check after the machine-type selection; otherwise steps 15 and 16
  // lead to the firmware offer.
  czustand = MachineTypeStep() ? 0 : 15;
}

// The firmware the program carries is offered to a controller of the in-process core whose
// own is older, once per run.
bool firmwareOffered = false;
int32_t firmwareTick = 0;

void FirmwareOffer() {
  // Set first, so every early return below ends the check at step 200.
  czustand = 200;
  if (ControllerVariant != 3 && ControllerVariant != 5) return;
  // The controller's firmware number must lie strictly between 4000000000 and the carried version.
  if (ControllerFirmwareVersion <= 4000000000u || ControllerFirmwareVersion >= kCarriedFirmwareVersion) return;
  if (firmwareOffered) return;
  firmwareOffered = true;
  TFrage question(Quorvex);
  if (question.Ask(38) != QuestionOk) {
    ProtocolLine("Firmware-Update abgelehnt");
    return;
  }
  ProtocolLine("Firmware-Update durchf\xC3\xBChren");
  FirmwareUpdatePending = 1;
  FirmwareUpdateResult = 0;
  firmwareTick = Tick;
  delete FahrMeldung;
  FahrMeldung = NewSequencerBox();
  FahrMeldung->Label1->setText(QString::fromStdString(GetText(6, 271)));
  FahrMeldung->Label2->setText(QString::fromStdString(GetText(6, 272)));
  FahrMeldung->show();
  czustand = 201;
}

// Either outcome ends the program after its message.
void FirmwareWait() {
  // No result within 90000 ticks counts as a failure (result 2); result 1 is success.
  if (FirmwareUpdateResult == 0 && Tick - firmwareTick > 90000) FirmwareUpdateResult = 2;
  if (FirmwareUpdateResult == 0) return;
  const bool done = FirmwareUpdateResult == 1;
  FirmwareUpdatePending = 0;
  czustand = 200;
  ProtocolLine(done ? "Firmware-Update erfolgreich" : "Firmware-Update fehlgeschlagen");
  if (FahrMeldung) FahrMeldung->hide();
  TFahrMeldung* box = NewSequencerBox();
  box->Label1->setText(QString::fromStdString(GetText(6, done ? 273 : 275)));
  box->Label2->setText(QString::fromStdString(GetText(6, done ? 274 : 276)));
  ShowModalForm(box);
  delete box;
  if (Quorvex) Quorvex->close();
}

void CheckEnd() {
  // Steps 14 and 200 repeat while a sequencer box is still pending.
  if (SequencerMessagePending) return;
  ReplyReceived = 0;
  CommandOp = 0;
  czustand = 0;
  // Returns to whatever program state lies below on the stack, such as the notices pushed by
  // StartupChain.
  ZustandOp(POP, 0);
  ClearEventCodes();
  if (!ControllerOffline && ParamTable[P::PROFILVERW].value == 1 && ProfileSelectAtStart != 2)
    ProfileSelectAtStart = 2;
  LinkTimedOut = 0;
  if (CurrentZustand == ZsJobLoaded && Quorvex) Quorvex->JobLoadAccepted();
  StartupCheckDone = 1;
  HousekeepingHeld = 0;
}

// The connection check: greeting, presence test, the query run and its evaluation, the
// overrides and signal map of controllers with their own core, then the start-up chain.
void ConnectionCheckStep() {
  // Steps 5 to 10 greet and test presence, 17 to 19 run the query list, 20 to 31 handle overrides,
  // the signal map and the I/O card, and 12 to 16 and 200 to 201 finish.
  switch (czustand) {
    case 5: Greeting(); break;
    case 6:
      SendAndWait("@M\r", 7);
      presenceTick = Tick;
      break;
    case 7:
      if (ReplyReceived) {
        GoOnline();
        LinkTimedOut = 0;
        SendAndWait(ParamTable[P::NOSTOP].value ? "@B\r" : "@S\r", 8);
      } else if (Tick - presenceTick > kPresenceWait) {
        GoOffline();
        ApplyNoMacroRule();
        RotaryAxisOn = TangentialOn = 1;
        czustand = 12;
      }
      break;
    case 8:
      if (!Acknowledged()) break;
      ControllerErrorNo = 0;
      SendAndWait("@M1\r", 9);
      break;
    case 9:
      // Also waits until SequencerMessagePending, set by Greeting, is clear again.
      if (!Acknowledged() || SequencerMessagePending) break;
      ControllerErrorNo = 0;
      SendAndWait("@M0\r", 10);
      break;
    case 10:
      if (Acknowledged()) czustand = 17;
      break;
    case 17: {
      BuildConnectionQueryList();
      std::string status = GetText(6, 18);
      if (TouchUiActive) status += " - " + GetText(2, 101);
      ShowCheckStatus(status);
      // The run starts at entry 0; ListRunStep alternates between step 18 (send) and step 19
      // (wait).
      CommandIndex = 0;
      czustand = 18;
      break;
    }
    case 18:
    case 19:
      // Example: with three entries, steps 18 and 19 pass three times, and the fourth visit of 18
      // finds the end mark at entry 3 and returns true.
      if (ListRunStep(18)) {
        EvaluateConnectionReplies();
        czustand = 20;
      }
      break;
    case 20:
      // Any non-zero variant, or a version below 14001, skips steps 21 to 31 and goes to step 60,
      // which SequencerOperationStep handles.
      if (ControllerVariant != 0 || ControllerVersion < 14001)
        czustand = 60;
      else
        SendAndWait("@C\r", 21);
      break;
    case 21:
      if (!Acknowledged()) break;
      // A reply of "@C63" passes 63 to OverridePercent; a reply without a number passes the old
      // override.
      SpindleOverride = OverridePercent(ReplyNumberAfter('C', SpindleOverride));
      // OVRRESET 1 also resets both overrides on the controller: "@C0" for the spindle, then "@O0"
      // for the feed.
      if (ParamTable[P::OVRRESET].value == 1) {
        SpindleOverride = 100;
        SendAndWait("@C0\r", 22);
      } else {
        czustand = 26;
      }
      break;
    case 22:
      if (!Acknowledged()) break;
      FeedOverride = 100;
      SendAndWait("@O0\r", 24);
      break;
    case 24:
      if (Acknowledged()) czustand = 26;
      break;
    case 26:
      BuildSignalMapList();
      CommandIndex = 0;
      czustand = 27;
      break;
    case 27:
    case 28:
      if (ListRunStep(27)) {
        ParseSignalMapReplies();
        czustand = 29;
      }
      break;
    case 29:
      ApplyVersionGates();
      czustand = 30;
      break;
    case 30:
      if (IoCardNeedsSpindleOutput()) {
        SendAndWait("#C30,770\r", 31);
      } else {
        // Set by hand so that step 31's acknowledgement check passes at once without a send.
        ReplyReceived = 1;
        czustand = 31;
      }
      break;
    case 31:
      if (Acknowledged()) czustand = 60;
      break;
    case 12:
      if (WelcomeForm) WelcomeForm->StatusBar1->clearMessage();
      czustand = 13;
      break;
    case 13: StartupChain(); break;
    case 15: czustand = 16; break;
    case 16: FirmwareOffer(); break;
    case 201: FirmwareWait(); break;
    case 14:
    case 200: CheckEnd(); break;
    // Every step not listed here, including step 60 reached from steps 20 and 31, belongs to
    // SequencerOperationStep.
    default: SequencerOperationStep(); break;
  }
}

}  // namespace

TFahrMeldung* NewSequencerBox() {
  // Made without a parent; the caller owns the box and deletes it.
  auto* box = new TFahrMeldung(nullptr);
  box->ImageStop->hide();
  box->ImageStopRot->hide();
  return box;
}

void ResetCommandSequencer(int32_t trace) {
  if (trace && czustand != 0) ProtocolLineFormat("*** COMMANDSENDEN czustand = %d", czustand);
  czustand = 0;
}

void CommandTimeout(int32_t limit) {
  // A new step or a limit of 0 restarts the count, so the limit applies from the first poll of
  // each wait step. Example: with TOP 500 and a count started at Tick 1000, the time-out triggers
  // at Tick 1501.
  if (limit <= 0 || czustand != timeoutState) {
    timeoutState = czustand;
    timeoutTick = Tick;
    return;
  }
  if (timeoutTick + limit < Tick) {
    ShowError(100);
    // Every step other than 3 goes to 12, which clears the status and continues with the start-up
    // chain, so a silent controller during a list run still reaches the end of the check.
    czustand = czustand == 3 ? 4 : 12;
  }
}

void EndOperation() {
  CommandOp = 0;
  czustand = 0;
  ZustandOp(POP, 0);
}

namespace {

struct OperationStart {
  int32_t op;
  const char* line;
  int32_t first;
};

// Operations 10 and 13 share first step 43; AllAxesQuery tells them apart.
constexpr OperationStart kOperations[] = {
    {1, "Commands : Referenz Reset", 1},          {2, "Commands : Check", 5},
    {3, "Commands : Parameter Abgleich", 32},
    {4, "Commands : Restart", 170},               {5, "Commands : Ausg\xC3\xA4nge setzen", 36},
    {10, "Commands : PosX abfragen", 43},         {11, "Commands : PosY abfragen", 44},
    {12, "Commands : PosZ abfragen", 45},         {13, "Commands : PosXYZ abfragen", 43},
    {15, "Commands : Nullpunkt XYZ setzen", 140}, {30, "Commands : Spannzange", 120},
    {20, "Commands : Parameter schreiben", 80},   {21, "Commands : Sonderparameter lesen", 58},
    {25, "Commands : Sonderparameter schreiben", 100}, {26, "Commands : Sonderparameter Reset", 110},
    {31, "Commands : Eingang lesen", 131},        {32, "Commands : Programm ready", 150},
};

}  // namespace

void SequencerSend(const char* line, int32_t next) {
  // Records the sending step, so the first poll in the wait step restarts the count.
  CommandTimeout(0);
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString(line);
  czustand = next;
}

bool SequencerAcknowledged() {
  if (ReplyReceived) return true;
  CommandTimeout(ParamTable[P::TOP].value);
  return false;
}

// A list run: each entry is sent once its predecessor is answered, and its reply is kept at
// the same index. Returns true once the last reply is in.
bool ListRunStep(int32_t sendState) {
  if (czustand == sendState) {
    // The run ends at the first empty entry, which AppendCommand keeps at index 199 at the latest,
    // or at an index outside the table.
    if (CommandIndex < 0 || CommandIndex >= kCommandEntries || CommandList[CommandIndex][0] == '\0') return true;
    CommandTimeout(0);
    ReplyReceived = 0;
    TQuorvex::ControllerChannel.SendString(CommandList[CommandIndex]);
    SendTick = Tick;
    czustand = sendState + 1;
    return false;
  }
  if (!ReplyReceived) {
    CommandTimeout(ParamTable[P::TOP].value);
    return false;
  }
  // A reply too long for its entry is refused and left empty, and the run continues with the next
  // entry.
  StoreReply(CommandIndex, LastReplyLine());
  ++CommandIndex;
  czustand = sendState;
  return false;
}

int32_t COMMANDSENDEN() {
  if (czustand == 0) {
    AllAxesQuery = 0;
    for (const OperationStart& o : kOperations) {
      if (o.op != CommandOp) continue;
      ProtocolLine(o.line);
      if (o.op == 13) AllAxesQuery = 1;
      czustand = o.first;
      return czustand;
    }
    // A CommandOp not in the table ends at once and pops the state.
    EndOperation();
    return czustand;
  }
  // Sub-state numbers are unique across the operations; operation 4 hands over to a
  // fresh connection check while its own last step is still due.
  ConnectionCheckStep();
  return czustand;
}
