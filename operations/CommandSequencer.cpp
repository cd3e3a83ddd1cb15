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

int32_t czustand = 0;
int32_t CommandOp = 0;
uint8_t StartupCheckDone = 0;
uint8_t StopwatchRequest = 0;
int32_t ControllerVersion = 0;
int32_t ControllerVariant = 0;
int32_t ControllerKindFlag = 0;
int32_t ControllerIsUsbType = 0;
int32_t ControllerIdNumber = 0;
int32_t ControllerHardwareNumber = 0;
int32_t ControllerSerialNumber = 0;
uint8_t LinkTimedOut = 0;
uint8_t ReferenceMonitorOn = 0;
uint8_t ColletOpen = 0;
uint8_t KeypadActive = 0;
uint8_t CoreResetReloading = 0;
uint8_t ToolSensorAssigned = 0;
uint8_t SequencerMessagePending = 0;
std::string ProgramTitle;

namespace {

constexpr int32_t kPresenceWait = 500;

int32_t timeoutState = -9999;
int32_t timeoutTick = 0;
int32_t presenceTick = 0;

void Send(const char* line) { TQuorvex::ControllerChannel.SendString(line); }

// A step that sends one line: the time-out counts from the send, and the reply flag is the
// one for this line.
void SendAndWait(const char* line, int32_t next) {
  CommandTimeout(0);
  ReplyReceived = 0;
  Send(line);
  czustand = next;
}

// Waits for the acknowledgement of the last line; true when it came.
bool Acknowledged() {
  if (ReplyReceived) return true;
  CommandTimeout(ParamTable[P::TOP].value);
  return false;
}

// The start-up chain: the notices run last pushed first, after the check has popped.
void StartupChain() {
  if (SequencerMessagePending) return;
  ClearEventCodes();
  ZustandOp(PUSH, ZsBackup);
  ZustandOp(PUSH, ZsStartNotice);
  ZustandOp(PUSH, ZsNewsNotice);
  ProtocolLineFormat("ccversion : %d", ControllerVersion);
  czustand = 15;
}

// The connection check. The controller's identity, its signal map and its options are
// queried by steps that come with the sequencer's own issue; the check here finds the
// controller, brings the program online or offline and runs the start-up chain.
void ConnectionCheckStep() {
  switch (czustand) {
    case 5: czustand = 6; break;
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
    case 12: czustand = 13; break;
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
      StartupCheckDone = 1;
      HousekeepingHeld = 0;
      break;
    default: break;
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

// Operation 2, the connection check, runs here; the other operations come with the
// sequencer's own issue and end at once.
int32_t COMMANDSENDEN() {
  if (czustand == 0) {
    if (CommandOp == 2) {
      ProtocolLine("Commands : Check");
      czustand = 5;
    } else {
      EndOperation();
    }
    return czustand;
  }
  if (CommandOp == 2) ConnectionCheckStep();
  return czustand;
}
