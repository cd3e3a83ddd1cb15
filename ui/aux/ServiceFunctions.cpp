/*
 * Runs the special functions as a sub-state machine, one step per call of RunSpecialFunctions.
 * Sub-state 0 picks the first state of the selected function, each range of sub-states sends the
 * step to that function's routine, and sub-state 17 tears down and pops the program state. After
 * each step, a controller error or a fresh rise of MachineLocked either moves the running function
 * to its own stop state or ends it. Shared helpers send command lines under a reply watchdog keyed
 * to the sub-state and Tick, walk the TestCommandSlots list, and show and free the test windows
 * that the functions leave pending.
 */
#include "ui/aux/ServiceFunctions.h"

#include <QDialog>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/FileNames.h"
#include "app/ModalForms.h"
#include "app/PositionDisplay.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/EventCodeQueue.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/IoTest.h"
#include "ui/aux/LaserTests.h"
#include "ui/aux/LptSignalTest.h"
#include "ui/aux/MotorTest.h"
#include "ui/aux/SignalTest.h"
#include "ui/aux/SpindleWarmup.h"
#include "ui/aux/StatusInformationDialog.h"
#include "ui/aux/StatusQuery.h"
#include "ui/main/Quorvex.h"

int32_t SpecialFunctionSelector = 0;
int32_t SpecialFunctionState = 0;
char TestCommandSlots[kTestCommandSlots][kTestCommandLength] = {};
int32_t TestSlotIndex = 0;
uint8_t LastSpecialInput = 0;
int32_t TestHaltMode = 0;
int32_t TestDirection = 1;
uint8_t SignalTestWindowPending = 0, MotorTestWindowPending = 0, WarmupWindowPending = 0;
uint8_t TestWindowClosed = 0;
int32_t IoTestAction = 0;
TSteuerung* Steuerung = nullptr;
QDialog *SignaltestformNeu = nullptr, *Motortestform = nullptr, *SpindelWarmlaufForm = nullptr;
QDialog *SigTestXP = nullptr, *SigTestRK = nullptr, *SigTestRK2 = nullptr;

namespace {

constexpr int32_t kEntry = 0, kEnd = 17;

// The sub-state the watchdog saw last and the tick it first saw it.
int32_t watchedState = -9999;
int32_t watchedSince = 0;

bool InRange(int32_t s, int32_t low, int32_t high) { return s >= low && s <= high; }

void CloseWindow(QDialog* window) {
  if (window) window->done(QDialog::Accepted);
}

void CloseVisibleWindow(QDialog* window) {
  if (window && window->isVisible()) window->done(QDialog::Accepted);
}

// The input/output test replaces the signal test where a definition file lies beside the
// program and the controller's kind has the extension.
bool IoTestChosen() {
  // Only controller variants 0, 3 and 5 qualify, and the "IO" file must also be readable in the
  // program's folder.
  const bool kind = ControllerVariant == 0 || ControllerVariant == 3 || ControllerVariant == 5;
  return kind && FileReadable(MakeExeFileName(ExePath, "IO"));
}

int32_t FirstSubstate() {
  switch (SpecialFunctionSelector) {
    case 1: return 1;
    case 2:
      if (!IoTestChosen()) return 29;
      // The selector is rewritten to 5, so everything after entry sees the input/output test
      // rather than the signal test.
      SpecialFunctionSelector = 5;
      return 300;
    case 3: return 60;
    case 4: return 100;
    case 20:
      ProtocolLine("Laser Geschwindigkeitstest");
      return 200;
    case 21: return 257;
    case 22: return 270;
    default: return kEnd;  // nothing to run
  }
}

void EndFunction() {
  while (HasEventCode()) PopEventCode();
  // The status dialog of a query that timed out was never shown; the touch window gets back
  // what the dialog took at its creation.
  if (Steuerung) Steuerung->GiveTouchWindowBack();
  delete Steuerung;
  Steuerung = nullptr;
  // Resetting to the entry state before the pop makes the next push start at Enter.
  SpecialFunctionState = kEntry;
  ZustandOp(POP, 0);
}

void Enter() {
  // Taking the current input here keeps an input already on at entry from counting as a new rise
  // in AfterStepChecks.
  LastSpecialInput = MachineLocked;
  SpecialFunctionState = FirstSubstate();
  if (ControllerOffline) SpecialFunctionState = kEnd;
  RestartSpecialFunctionWatchdog();
  // An unknown selector or an offline controller ends the function within this same step.
  if (SpecialFunctionState == kEnd) EndFunction();
}

void Step() {
  const int32_t s = SpecialFunctionState;
  if (s == kEntry) {
    Enter();
  } else if (s == kEnd) {
    EndFunction();
  } else if (InRange(s, 1, 16)) {
    StatusQueryStep();
  } else if (InRange(s, 60, 73)) {
    MotorTestStep();
  } else if (IsLaserTestState(s)) {
    LaserTestStep();
  } else if (InRange(s, 270, 290)) {
    SpindleWarmupStep();
  } else if (InRange(s, 29, 45)) {
    SignalTestStep();
  } else if (InRange(s, 300, 312)) {
    IoTestStep();
  } else if (InRange(s, 100, 103) || s == 180 || s == 181 || InRange(s, 190, 192)) {
    LptSignalTestStep();
  }
}

void ActOnControllerError(int32_t n) {
  const int32_t s = SpecialFunctionState;
  if (InRange(s, 60, 73)) {
    TQuorvex::ControllerChannel.SendString("@S\r");
    // The error shown is 200 + n, so controller error 14 shows as 214; the motor test stops the
    // move and finishes in its own state 73.
    ShowError(200 + n);
    SpecialFunctionState = 73;
    CloseWindow(Motortestform);
  } else if (InRange(s, 270, 286)) {
    SwitchWarmupSpindleOff();
    ShowError(200 + n);
    CloseWindow(SpindelWarmlaufForm);
    SpecialFunctionState = kEnd;
  } else if (InRange(s, 29, 45) && n != 40 && n != 14) {
    SpecialFunctionState = 31;
    ShowError(200 + n);
    SignalTestWindowPending = 0;
    CloseWindow(SignaltestformNeu);
  }
}

void AfterStepChecks() {
  // A rise of MachineLocked between two steps is treated as controller error 14.
  if (MachineLocked && !LastSpecialInput) ControllerErrorNo = 14;
  LastSpecialInput = MachineLocked;
  if (ControllerErrorNo != 0) ActOnControllerError(ControllerErrorNo);
  // The error is cleared even when no branch of ActOnControllerError took it.
  ControllerErrorNo = 0;
  ShowColletLamp();
}

void ShowPending(uint8_t& pending, QDialog*& window) {
  // Waits while an error is pending, so ActOnControllerError can close or stop the function first.
  if (!pending || ControllerErrorNo != 0) return;
  pending = 0;
  if (!window) return;
  // Blocks until the modal window closes; afterwards it is deleted and its global nulled so no
  // pointer is left to a freed window.
  ShowModalForm(window);
  delete window;
  window = nullptr;
  TestWindowClosed = 1;
}

}  // namespace

void RunSpecialFunctions() {
  Step();
  AfterStepChecks();
}

void RefreshAxisDisplays() {
  for (int axis = 0; axis < 4; ++axis) UpdatePositionDisplay(axis, MachinePosition[axis]);
}

void SetTestCommandSlot(int32_t index, const char* line) {
  if (index < 0 || index >= kTestCommandSlots) return;
  // Copies at most 79 characters and ends the slot itself: a 100-character line keeps its first
  // 79, and a null line leaves an empty slot that ends the list.
  std::strncpy(TestCommandSlots[index], line ? line : "", kTestCommandLength - 1);
  TestCommandSlots[index][kTestCommandLength - 1] = '\0';
}

void SpecialFunctionWatchdog(int32_t limitMs) {
  if (limitMs <= 0 || SpecialFunctionState != watchedState) {
    RestartSpecialFunctionWatchdog();
    return;
  }
  // The unsigned difference survives Tick wrapping: since 0xFFFFFFF0 and Tick 0x10 give 32 ms.
  if (static_cast<int32_t>(static_cast<uint32_t>(Tick) - static_cast<uint32_t>(watchedSince)) <= limitMs) return;
  // The warm-up's spindle must not keep turning behind a controller that went silent.
  const bool warmup = InRange(SpecialFunctionState, 270, 290);
  if (warmup) SwitchWarmupSpindleOff();
  const bool laser = IsLaserTestState(SpecialFunctionState);
  ShowError(100);
  SpecialFunctionState = kEnd;
  if (laser) LaserTestsTimedOut();
  if (warmup) CloseWindow(SpindelWarmlaufForm);
  CloseVisibleWindow(Motortestform);
  CloseVisibleWindow(SignaltestformNeu);
  // For the pin test windows, only the first visible one is closed, and the sub-state returns to
  // entry and the program state is popped directly here.
  for (QDialog* window : {SigTestXP, SigTestRK, SigTestRK2}) {
    if (!window || !window->isVisible()) continue;
    SpecialFunctionState = kEntry;
    ZustandOp(POP, 0);
    window->done(QDialog::Accepted);
    break;
  }
}

void RestartSpecialFunctionWatchdog() {
  watchedState = SpecialFunctionState;
  watchedSince = Tick;
}

void SendSpecialFunctionLine(const char* line, int32_t next) {
  // Clearing the flag before the send makes only a reply that follows this line count.
  ReplyReceived = 0;
  TQuorvex::ControllerChannel.SendString(line);
  SpecialFunctionState = next;
  RestartSpecialFunctionWatchdog();
}

bool SpecialFunctionReplied() {
  // The count covers an outstanding reply only: a reply in hand starts it afresh, so that
  // a flag cleared later by someone else's line does not find an old count.
  if (ReplyReceived) {
    RestartSpecialFunctionWatchdog();
    return true;
  }
  // The TOP parameter is the limit in milliseconds; 0 or less leaves the wait unbounded.
  SpecialFunctionWatchdog(ParamTable[P::TOP].value);
  return false;
}

bool TestCommandListStep(int32_t sendState, bool perBeat) {
  // Out-of-range indexes read as an empty line, so running past the 79 slots ends the list.
  auto lineAt = [](int32_t i) { return i >= 0 && i < kTestCommandSlots ? TestCommandSlots[i] : ""; };
  if (SpecialFunctionState == sendState) {
    // With slots "A", "B", "" and sendState 40: A goes out and the state becomes 41; its reply
    // makes index 1 and state 40; B goes out, and its reply makes index 2, which is empty, so the
    // step returns true.
    if (lineAt(TestSlotIndex)[0] == '\0') return true;
    SendSpecialFunctionLine(lineAt(TestSlotIndex), sendState + 1);
    return false;
  }
  if (SpecialFunctionState != sendState + 1) return false;
  if (!perBeat && !SpecialFunctionReplied()) return false;
  ++TestSlotIndex;
  if (lineAt(TestSlotIndex)[0] == '\0') return true;
  // A per-beat list stays in sendState + 1 and sends the next line at once.
  if (perBeat)
    SendSpecialFunctionLine(lineAt(TestSlotIndex), sendState + 1);
  else
    SpecialFunctionState = sendState;
  return false;
}

// The two lines differ only in the collet output, which is included while ColletState and SZDZ
// differ.
const char* SpindleOnLine() { return ColletState != ParamTable[P::SZDZ].value ? "$A41\r" : "$A01\r"; }

const char* SpindleOffLine() { return ColletState != ParamTable[P::SZDZ].value ? "$A40\r" : "$A00\r"; }

void ShowPendingTestWindows() {
  ShowPending(SignalTestWindowPending, SignaltestformNeu);
  ShowPending(MotorTestWindowPending, Motortestform);
  ShowPending(WarmupWindowPending, SpindelWarmlaufForm);
}

void HaltTestRun(int32_t breakNow) {
  if (breakNow) TQuorvex::ControllerChannel.SendString("@B\r");
  // TestHaltMode is set to stop whether or not the brake line was sent.
  TestHaltMode = 1;
}
