/*
 * Drives the position move as PosMoveState steps, one per PosMoveStep call, each followed by a
 * check of the controller's error number. Start takes the targets from the kind, or from SEP for
 * kind 0, and turns them into up to four relative move lines, plus a list of changed speed lines
 * when setup is pending. "@M1" then comes before the moves, which run in the order fourth axis
 * (X4NULLREIHE 0), Z up, XY, Z down, fourth axis (X4NULLREIHE 1). A command then reads the
 * position back. A stop brakes and polls until standing; offline, the position is set after 2000
 * ticks.
 */
#include "operations/PosMove.h"

#include <QLabel>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/StateDispatcher.h"
#include "app/ToolLengthRoutines.h"
#include "app/UnitArithmetic.h"
#include "components/SpeedButton.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/MachineControls.h"
#include "operations/StepWatch.h"
#include "operations/StopKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

int32_t PosMoveState = 0;
int32_t PosMoveKind = 0;
// Used only by kind 7, as its X and Y targets.
int32_t PosMoveAnyTarget[2] = {};
// Targets of kinds 70 to 72: taken as they are for 70, added to the UX, UY, UZ and X4U values for
// 71, and added to MachinePosition for 72.
int32_t PosMoveTarget[4] = {};
std::string PosMoveLineZUp, PosMoveLineXY, PosMoveLineZDown, PosMoveLineU;
std::vector<std::string> PosMoveList;
int32_t PosMoveListIndex = 0;
int32_t PosMoveTick = 0;
TFahrMeldung* PosMoveBox = nullptr;
uint8_t PosMoveMsgPending = 0;

namespace {

// Named states; the setup states 1 to 4 and the move states 10 to 24 appear in Step as plain
// numbers.
constexpr int32_t kPosMoveEnd = 30;
constexpr int32_t kPosMoveEndWait = 31;
constexpr int32_t kReadBack = 41;
constexpr int32_t kPosMoveStop = 45;
constexpr int32_t kOfflineWait = 47;
// The stop's wait for standstill: the reply to "@X", then the next poll.
constexpr int32_t kStopReply = 43;
constexpr int32_t kStopPoll = 44;

StepWatch watch;
bool stopPolled = false;

int32_t Par(int n) { return ParamTable[n].value; }

void Send(const std::string& line) { TQuorvex::ControllerChannel.SendString(line.c_str()); }

std::string Line(const char* format, long a, long b = 0) {
  char line[64];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

// The fourth axis joins the move only when it is on and X4NULLREIHE is 0 or 1, the two orders in
// which Step runs it.
bool FourthAxisMovesToZero() { return FourthAxisOn && Par(P::X4NULLREIHE) < 2; }

struct Targets {
  bool named[4] = {false, false, false, false};
  int32_t value[4] = {0, 0, 0, 0};
  void Set(int axis, int32_t v) {
    named[axis] = true;
    value[axis] = v;
  }
};

Targets TargetsOfKind(int32_t kind) {
  Targets t;
  // Z after tool length correction, used by kinds 0, 4 and 6 but not by kind 8.
  const int32_t zeroZ = ToolLengthCorrectedZ(Par(P::UZ));
  switch (kind) {
    case 0:
    case 6:
      t.Set(0, Par(P::UX));
      t.Set(1, Par(P::UY));
      if (kind == 0) {
        t.Set(2, zeroZ);
      } else {
        // With MBC set, the lifted Z is not taken past 0: with ZAXDIS a positive z becomes 0, and
        // without it a negative z does. For example, a zeroZ of 100 and a TLIFT of 300 give -200,
        // which becomes 0 without ZAXDIS.
        int32_t z = zeroZ - Par(P::TLIFT);
        if (Par(P::MBC)) {
          if (Par(P::ZAXDIS) && z > 0) z = 0;
          if (!Par(P::ZAXDIS) && z < 0) z = 0;
        }
        t.Set(2, z);
      }
      if (FourthAxisMovesToZero()) t.Set(3, Par(P::X4U));
      break;
    case 1:
      t.Set(0, Par(P::UX));
      t.Set(1, Par(P::UY));
      break;
    case 2: t.Set(0, Par(P::UX)); break;
    case 3: t.Set(1, Par(P::UY)); break;
    case 4: t.Set(2, zeroZ); break;
    case 5:
      t.Set(0, Par(P::PX));
      t.Set(1, Par(P::PY));
      t.Set(2, Par(P::PZ));
      break;
    case 7:
      t.Set(0, PosMoveAnyTarget[0]);
      t.Set(1, PosMoveAnyTarget[1]);
      break;
    case 8:
      t.Set(0, Par(P::UX));
      t.Set(1, Par(P::UY));
      t.Set(2, Par(P::UZ));
      break;
    case 70:
    case 71: {
      static const int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};
      for (int a = 0; a < 4; ++a) t.Set(a, PosMoveTarget[a] + (kind == 71 ? Par(kZero[a]) : 0));
      break;
    }
    case 72:
      // Relative to the current position, so before clamping the differences in BuildPosMoveLines
      // equal PosMoveTarget.
      for (int a = 0; a < 4; ++a) t.Set(a, MachinePosition[a] + PosMoveTarget[a]);
      break;
    // Unknown kinds, including the 9 that SEP can give, name no axis, so no move lines are built
    // and every move is skipped.
    default: break;
  }
  // Kinds 70 to 72 come from the settings store, which any local program may write: they stay
  // on the table as the program's own moves do.
  for (int a = 0; a < 3; ++a)
    if (t.named[a]) t.value[a] = ClampToMachineTable(a, t.value[a]);
  return t;
}

const char* ProtocolTextOfKind(int32_t kind) {
  switch (kind) {
    case 0: return "Position move XYZ4";
    case 1: return "Position move XY";
    case 2: return "Position move X";
    case 3: return "Position move Y";
    case 4: return "Position move Z";
    case 5: return "Position move Park";
    case 6: return "Position move XYZ4 mit Toollift";
    case 7: return "Position move, beliebige Position";
    case 8: return "Position move XYZ ohne ZKorr, Ravento";
    default: return nullptr;
  }
}

void BuildSpeedList() {
  // The list always starts with "@M0". An axis speed goes only when it changed, but it is marked
  // as sent either way.
  PosMoveList.assign(1, "@M0\r");
  struct Speed {
    int param;
    const char* format;
  };
  static const Speed kSpeeds[] = {{P::GEX, "#E1,%ld,30\r"}, {P::GEY, "#E2,%ld,30\r"}, {P::GEZ, "#E3,%ld,30\r"}};
  for (const Speed& s : kSpeeds) {
    ParamEntry& e = ParamTable[s.param];
    if (e.value != e.sentValue) PosMoveList.push_back(Line(s.format, e.value));
    e.sentValue = e.value;
  }
  if (FourthAxisOn) {
    ParamEntry& e = ParamTable[P::X4GE];
    if (e.value != e.sentValue) PosMoveList.push_back(Line("#E7,%ld,30\r", e.value));
    e.sentValue = e.value;
  }
  PosMoveListIndex = 0;
}

void Start() {
  PosMoveTimeout(0);
  ReplyReceived = 0;
  HomingDoneReceived = 0;
  int32_t kind = PosMoveKind;
  // Text 15 for park, 1 for kind 1 and 16 otherwise. For kind 0, SEP gives the real kind: 1 gives
  // kind 0, 2 gives kind 5, 3 gives kind 6, and anything else gives kind 9.
  int textId = kind == 5 ? 15 : kind == 1 ? 1 : 16;
  if (kind == 0) {
    const int32_t sep = Par(P::SEP);
    kind = sep == 1 ? 0 : sep == 2 ? 5 : sep == 3 ? 6 : 9;
    textId = sep == 2 ? 15 : 1;
  }
  NewOperationBox(PosMoveBox, GetText(6, textId).c_str());
  if (const char* text = ProtocolTextOfKind(kind)) ProtocolLine(text);
  BuildPosMoveLines(kind);
  ShowSidePanelStop(false);
  // PosMoveKind is consumed, so the next Start uses kind 0 unless a caller sets it again.
  PosMoveKind = 0;
  if (PosMoveSetupPending) {
    BuildSpeedList();
    PosMoveState = 1;
    PosMoveSetupPending = 0;
  } else {
    PosMoveState = 3;
  }
  PosMoveMsgPending = 1;
  // Offline skips all sending: state 46 starts a wait, and SimulateOffline sets the position.
  if (ControllerOffline) PosMoveState = 46;
}

void SendAndGo(const std::string& line, int32_t next) {
  ReplyReceived = 0;
  Send(line);
  PosMoveState = next;
}

// One move: sent in sendState; sendState + 1 waits for the reply; sendState + 2 for the
// move-done event and standstill, polling "@X" every 200 ms. Then next.
void StartMove(const std::string& line, int32_t sendState) {
  PosMoveTimeout(0);
  MoveDoneReceived = 0;
  // Only the XY move clears PositionReplyReceived.
  if (sendState == 16) PositionReplyReceived = 0;
  SendAndGo(line, sendState + 1);
}

// For the XY move: 16 sends, 17 waits for the reply and stamps the tick, and 18 waits for
// move-done with the axes stopped, sending "@X" and going back to 17 every 200 ticks, then goes on
// to 19.
void MoveStep(int32_t waitReply, int32_t next) {
  if (PosMoveState == waitReply) {
    if (!ReplyReceived) {
      PosMoveTimeout(Par(P::TOP));
      return;
    }
    PosMoveTick = Tick;
    PosMoveState = waitReply + 1;
    return;
  }
  if (MoveDoneReceived && !AxesMoving) {
    PosMoveState = next;
  } else if (Tick - PosMoveTick >= 200) {
    SendAndGo("@X\r", waitReply);
  }
}

// The decision of a move's first sub-state: its line when it is to run, else skip.
void MoveOrSkip(bool run, const std::string& line, int32_t sendState, int32_t skipTo) {
  // An empty line skips the move; for example, there is no Z-up line when Z only moves down.
  if (run && !line.empty())
    StartMove(line, sendState);
  else
    PosMoveState = skipTo;
}

void SimulateOffline() {
  PosMoveState = kPosMoveEnd;
  switch (Par(P::SEP)) {
    case 1:
    case 3:
      MachinePosition[0] = Par(P::UX);
      MachinePosition[1] = Par(P::UY);
      MachinePosition[2] = Par(P::UZ);
      // SEP 3 lowers the stored Z by TLIFT, but not below 0.
      if (Par(P::SEP) == 3) MachinePosition[2] = std::max(0, Par(P::UZ) - Par(P::TLIFT));
      break;
    case 2:
      MachinePosition[0] = Par(P::PX);
      MachinePosition[1] = Par(P::PY);
      MachinePosition[2] = Par(P::PZ);
      break;
    default: break;
  }
  ShowMotionState(0);
}

void End() {
  PosMoveState = 0;
  ProtocolLine("Position move end");
  ZustandOp(POP, 0);
  // With RAVENTO set on an unhomed machine during a job run, a second state is popped as well.
  if (Par(P::RAVENTO) && !MachineHomed && CurrentZustand == ZsJobRun) ZustandOp(POP, 0);
  ZustandDispatch();
}

void Step() {
  switch (PosMoveState) {
    case 0: Start(); break;
    case 1: {
      PosMoveTimeout(0);
      SendAndGo(PosMoveList[static_cast<size_t>(PosMoveListIndex)], 2);
      break;
    }
    case 2:
      if (!ReplyReceived) {
        PosMoveTimeout(Par(P::TOP));
        break;
      }
      ++PosMoveListIndex;
      // One reply per list line; after the last one, state 3 sends "@M1".
      PosMoveState = PosMoveListIndex < static_cast<int32_t>(PosMoveList.size()) ? 1 : 3;
      break;
    case 3:
      PosMoveTimeout(0);
      SendAndGo("@M1\r", 4);
      break;
    case 4:
      // Also waits until the operation box has been shown.
      if (ReplyReceived && !PosMoveMsgPending) {
        ReplyReceived = 0;
        PosMoveState = 10;
      } else {
        PosMoveTimeout(Par(P::TOP));
      }
      break;
    case 10:
      ShowMotionState(1);
      MoveOrSkip(FourthAxisOn && Par(P::X4NULLREIHE) == 0, PosMoveLineU, 10, 13);
      break;
    case 13:
      ShowMotionState(1);
      MoveOrSkip(true, PosMoveLineZUp, 13, 16);
      break;
    case 16: MoveOrSkip(true, PosMoveLineXY, 16, 19); break;
    case 19: MoveOrSkip(true, PosMoveLineZDown, 19, 22); break;
    case 22: MoveOrSkip(FourthAxisOn && Par(P::X4NULLREIHE) == 1, PosMoveLineU, 22, kReadBack); break;
    case 11:
    case 12: MoveStep(11, 13); break;
    case 14:
    case 15: MoveStep(14, 16); break;
    case 17:
    case 18: MoveStep(17, 19); break;
    case 20:
    case 21: MoveStep(20, 22); break;
    case 23:
    case 24: MoveStep(23, kReadBack); break;
    case kReadBack:
      ShowMotionState(0);
      // The pushed command state runs with CommandOp 13. PosMoveState is already 42 for the next
      // time this step runs.
      CommandOp = 13;
      PosMoveState = 42;
      ZustandOp(PUSH, ZsCommand);
      break;
    case 42:
      ShowSidePanelStop(true);
      if (Quorvex && Quorvex->bMultipleZero) Quorvex->bMultipleZero->setEnabled(true);
      PosMoveState = kPosMoveEnd;
      break;
    case kPosMoveEnd:
      CloseOperationBox(PosMoveBox, PosMoveMsgPending);
      PosMoveTick = Tick;
      PosMoveState = kPosMoveEndWait;
      break;
    case kPosMoveEndWait:
      // The state is popped and dispatched 50 ticks after the box closes.
      if (Tick - PosMoveTick >= 50) End();
      break;
    case kPosMoveStop:
      ShowSidePanelStop(true);
      stopPolled = false;
      SendAndGo("@B\r", kStopReply);
      PosMoveTimeout(0);
      break;
    // Standing once an "@X" reply says so: a brake of axes that already stood sends no
    // move-done event.
    case kStopReply:
      if (!ReplyReceived) {
        PosMoveTimeout(Par(P::TOP));
        break;
      }
      // The reply to "@B" never ends the stop. Only a reply to a poll sent from kStopPoll, with
      // the axes stopped, goes on to the read-back.
      if (stopPolled && !AxesMoving) {
        PosMoveState = kReadBack;
        break;
      }
      PosMoveTick = Tick;
      PosMoveState = kStopPoll;
      break;
    case kStopPoll:
      // The first poll goes at once, and later ones 200 ticks apart.
      if (stopPolled && Tick - PosMoveTick < 200) break;
      stopPolled = true;
      SendAndGo("@X\r", kStopReply);
      break;
    case 46:
      PosMoveTick = Tick;
      ShowMotionState(1);
      PosMoveState = kOfflineWait;
      break;
    case kOfflineWait:
      // Offline, the move takes 2000 ticks, after which SimulateOffline writes the targets into
      // MachinePosition.
      if (Tick - PosMoveTick >= 2000) SimulateOffline();
      break;
    default: break;
  }
}

// Limit errors are 32 to 39, 14, 62 and 63.
bool IsLimitError(int32_t n) { return (n >= 32 && n <= 39) || n == 14 || n == 62 || n == 63; }

void CheckControllerError() {
  const int32_t n = ControllerErrorNo;
  if (n == 0 || CurrentZustand != ZsPosMove) return;
  // Limit errors stop with "@S", mark the machine unhomed and still read the position back. Other
  // errors brake with "@B" and enter the stop sequence. Both are shown as the number plus 200.
  if (IsLimitError(n)) {
    Send("@S\r");
    ShowError(n + 200);
    PosMoveState = kReadBack;
    MarkMachineNotHomed();
    ShowSidePanelStop(true);
  } else {
    Send("@B\r");
    AbortPosMove();
    ShowError(n + 200);
  }
  ControllerErrorNo = 0;
}

}  // namespace

void BuildPosMoveLines(int32_t kind) {
  const Targets t = TargetsOfKind(kind);
  int32_t d[4] = {0, 0, 0, 0};
  for (int a = 0; a < 4; ++a)
    if (t.named[a]) d[a] = t.value[a] - MachinePosition[a];
  // Kind 8 sends Z as its absolute target, not as a difference.
  if (kind == 8) d[2] = t.value[2];
  const long x = d[0], y = d[1], z = d[2], u = d[3];
  const bool zInverted = Par(P::ZAXDIS) != 0;
  const bool ravento = kind == 8 && Par(P::RAVENTO);
  PosMoveLineZUp.clear();
  PosMoveLineXY.clear();
  PosMoveLineZDown.clear();
  PosMoveLineU.clear();
  // A Z move that takes Z up goes before XY, and one that takes it down goes after; ZAXDIS swaps
  // which sign counts as up. Without ZAXDIS, z -500 goes first as "$E3,z-500" and z 500 goes last.
  if ((!zInverted && z < 0) || (zInverted && z > 0)) PosMoveLineZUp = Line("$E3,z%ld\r", z);
  // With Ravento both Z lines are set: "$E3,Z0" first and the target value last, whatever the sign
  // of z.
  if (ravento) PosMoveLineZUp = "$E3,Z0\r";
  // When both X and Y move, the larger magnitude picks E1 or E2, so x 300 and y -100 give
  // "$E1,x300,y-100"; a tie uses E2.
  if (x != 0 && y != 0)
    PosMoveLineXY = Line(std::labs(x) > std::labs(y) ? "$E1,x%ld,y%ld\r" : "$E2,x%ld,y%ld\r", x, y);
  else if (x != 0)
    PosMoveLineXY = Line("$E1,x%ld\r", x);
  else if (y != 0)
    PosMoveLineXY = Line("$E2,y%ld\r", y);
  if ((!zInverted && z > 0) || (zInverted && z < 0)) PosMoveLineZDown = Line("$E3,z%ld\r", z);
  if (ravento) PosMoveLineZDown = Line("$E3,z%ld\r", t.value[2]);
  if (u != 0) PosMoveLineU = Line("$E7,u%ld\r", u);
}

void ResetPosMove(int32_t mode) {
  // A reset in mid-move is logged with its state. Only mode 2 also closes the box and pops the
  // state.
  if (PosMoveState != 0) ProtocolStarLine("*** POSFAHRT pzustand = %d", PosMoveState);
  PosMoveState = 0;
  if (mode != 2) return;
  CloseOperationBox(PosMoveBox, PosMoveMsgPending);
  ProtocolLine("Position move end, forced");
  ZustandOp(POP, 0);
}

void PosMoveStep() {
  Step();
  CheckControllerError();
}

void AbortPosMove() {
  // Offline, moving PosMoveTick back by 2000 ends the wait on the next step. Once kPosMoveEnd is
  // reached, the stop is ignored.
  if (PosMoveState == kOfflineWait)
    PosMoveTick -= 2000;
  else if (PosMoveState != kPosMoveEnd)
    PosMoveState = kPosMoveStop;
}

void PosMoveCheckStopEvents() {
  // Once closing has begun, stop events are left untaken.
  if (PosMoveState == kPosMoveEnd || PosMoveState == kPosMoveEndWait) return;
  if (TakeHandwheelStop() || TakeStopKeyEvent()) PosMoveState = kPosMoveStop;
}

void PosMoveTimeout(int32_t limit) {
  // Every new wait passes a limit of 0. On expiry, error 100 is shown and the move goes to its
  // closing state without a read-back.
  if (!watch.Expired(PosMoveState, limit)) return;
  ShowError(100);
  PosMoveState = kPosMoveEnd;
}

void ShowPosMoveMessage() { ShowOperationBox(PosMoveBox, PosMoveMsgPending, false); }
