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
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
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

constexpr int32_t kPresenceWait = 500;

int32_t timeoutState = -9999;
int32_t timeoutTick = 0;
int32_t presenceTick = 0;

void SendAndWait(const char* line, int32_t next) { SequencerSend(line, next); }
bool Acknowledged() { return SequencerAcknowledged(); }

// The welcome window, or without a picture a box with text 6/17; the main window's timer
// shows either.
void Greeting() {
  if (!WelcomeShown) ShowWelcomeLogo();
  if (!WelcomeShown) {
    delete FahrMeldung;
    FahrMeldung = new TFahrMeldung(nullptr);
    FahrMeldung->ImageStop->hide();
    FahrMeldung->ImageStopRot->hide();
    FahrMeldung->Label1->setText(QString::fromStdString(GetText(6, 17)));
  }
  SequencerMessagePending = 1;
  czustand = 6;
}

// The start-up chain: the notices run last pushed first, after the check has popped.
void StartupChain() {
  if (!CloseWelcomeWhenDue()) return;
  ClearEventCodes();
  ZustandOp(PUSH, ZsBackup);
  ZustandOp(PUSH, ZsNewsNotice);
  ProtocolLineFormat("ccversion : %d", ControllerVersion);
  ReconcileBDZ();
  czustand = 15;
}

// The position display and the stopwatch, when the parameters ask for them.
void ShowStartupDisplays() {
  if (ParamTable[P::POSANZ].value && !TouchUiActive) {
    ShowPositionDisplay();
    ShowFourthAxisLetter();
  }
  if (ParamTable[P::STOPUHR].value) StopwatchShowPending = 1;
}

// The connection check. The controller's identity, its signal map and its options are
// queried by steps that come with the sequencer's own issue; the check here finds the
// controller, brings the program online or offline and runs the start-up chain.
void ConnectionCheckStep() {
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
        czustand = 12;
      }
      break;
    case 8:
      if (!Acknowledged()) break;
      ControllerErrorNo = 0;
      SendAndWait("@M1\r", 9);
      break;
    case 9:
      if (!Acknowledged() || SequencerMessagePending) break;
      ControllerErrorNo = 0;
      SendAndWait("@M0\r", 10);
      break;
    case 10:
      if (Acknowledged()) czustand = 12;
      break;
    case 12:
      if (WelcomeForm) WelcomeForm->StatusBar1->clearMessage();
      czustand = 13;
      break;
    case 13: StartupChain(); break;
    case 15: czustand = 16; break;
    case 16: czustand = 200; break;
    case 200:
      if (SequencerMessagePending) break;
      ReplyReceived = 0;
      CommandOp = 0;
      czustand = 0;
      ZustandOp(POP, 0);
      ClearEventCodes();
      ShowStartupDisplays();
      StartupCheckDone = 1;
      HousekeepingHeld = 0;
      break;
    default: SequencerOperationStep(); break;
  }
}

}  // namespace

void ResetCommandSequencer(int32_t trace) {
  if (trace && czustand != 0) ProtocolLineFormat("*** COMMANDSENDEN czustand = %d", czustand);
  czustand = 0;
}

void CommandTimeout(int32_t limit) {
  if (limit <= 0 || czustand != timeoutState) {
    timeoutState = czustand;
    timeoutTick = Tick;
    return;
  }
  if (timeoutTick + limit < Tick) {
    ShowError(100);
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

constexpr OperationStart kOperations[] = {
    {1, "Commands : Referenz Reset", 1},          {2, "Commands : Check", 5},
    {4, "Commands : Restart", 170},               {5, "Commands : Ausg\xC3\xA4nge setzen", 36},
    {10, "Commands : PosX abfragen", 43},         {11, "Commands : PosY abfragen", 44},
    {12, "Commands : PosZ abfragen", 45},         {13, "Commands : PosXYZ abfragen", 43},
    {15, "Commands : Nullpunkt XYZ setzen", 140}, {30, "Commands : Spannzange", 120},
    {31, "Commands : Eingang lesen", 131},        {32, "Commands : Programm ready", 150},
};

}  // namespace

void SequencerSend(const char* line, int32_t next) {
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
    EndOperation();
    return czustand;
  }
  // Sub-state numbers are unique across the operations; operation 4 hands over to a
  // fresh connection check while its own last step is still due.
  ConnectionCheckStep();
  return czustand;
}
