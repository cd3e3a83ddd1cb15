/*
 * Runs the homing (reference) move as a state machine kept in HomingState and advanced once per
 * HomingStep call. A run sends any changed homing parameters and frees the axes from their
 * switches. It then runs macro 5, homes the fourth axis before or after the main axes, and sends
 * the homing command and waits for its done report. Next it reads the switch differences, sets the
 * reference positions and runs macro 6 before marking the machine homed. Before each send, the
 * code clears ReplyReceived, MoveDoneReceived or HomingDoneReceived, and a later state waits for
 * that flag to be set again. Stops, limit errors and timeouts move HomingState to the stop
 * sequence, an end, or state 22.
 */
#include "operations/Homing.h"

#include <QLabel>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/LogFile.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/BoxImage.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/MachineControls.h"
#include "operations/Macro.h"
#include "operations/PosMove.h"
#include "operations/SignalAssigned.h"
#include "operations/StepWatch.h"
#include "operations/StopKeys.h"
#include "operations/ToolChange.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

int32_t HomingState = 0;
std::vector<std::string> HomingList;
int32_t HomingListIndex = 0;
int32_t HomingTick = 0;
// Indexes 0 to 2 are X, Y and Z, and index 3 is the fourth axis.
int32_t HomingDifference[4] = {};
uint8_t HomingMsgPending = 0;
uint8_t FourthAxisHomed = 0;
// When nonzero, the run opens its box with text 51 and shows the differences box at the end.
int32_t RehomingRun = 0;

namespace {

constexpr int32_t kHomingEnding = 72;
constexpr int32_t kHomingEnd = 73;
constexpr int32_t kHomingStop = 80;
constexpr int32_t kWaitForHomed = 22;

// Times the current HomingState for HomingTimeout: callers pass 0 right after a send and the TOP
// or TOB limit while waiting.
StepWatch watch;

int32_t Par(int n) { return ParamTable[n].value; }

void Send(const std::string& line) { TQuorvex::ControllerChannel.SendString(line.c_str()); }

std::string Format(const char* format, long value) {
  char line[48];
  std::snprintf(line, sizeof line, format, value);
  return line;
}

void SetBoxLine(int section, int id) {
  if (FahrMeldung) FahrMeldung->Label1->setText(QString::fromStdString(GetText(section, id)));
}

void CloseHomingBox() { CloseOperationBox(FahrMeldung, HomingMsgPending); }

bool FourthAxisWithSwitch() { return FourthAxisOn && FourthAxisHomeSwitch; }

// The lines of the changed homing parameters, set apart by the positioning mode switches.
void BuildSetupList(bool oemCase) {
  HomingList.clear();
  HomingList.push_back("@M0\r");
  if (oemCase) HomingList.push_back("#PZ,0\r");
  static const char* const kDirection[3] = {"#DX,%ld,90,94,90\r", "#DY,%ld,91,95,91\r", "#DZ,%ld,92,96,92\r"};
  static const int kDirectionParam[3] = {P::RRX, P::RRY, P::RRZ};
  for (int a = 0; a < 3; ++a) {
    const ParamEntry& e = ParamTable[kDirectionParam[a]];
    if (e.value != e.sentValue) HomingList.push_back(Format(kDirection[a], e.value ? 1 : 0));
  }
  struct Changed {
    int param;
    const char* format;
  };
  static const Changed kChanged[] = {
      {P::OFFSETX, "#OX,%ld\r"}, {P::OFFSETY, "#OY,%ld\r"}, {P::OFFSETZ, "#OZ,%ld\r"},
      {P::GR1X, "#G90,%ld\r"},   {P::GR1Y, "#G91,%ld\r"},   {P::GR1Z, "#G92,%ld\r"},
      {P::GR2X, "#G94,%ld\r"},   {P::GR2Y, "#G95,%ld\r"},   {P::GR2Z, "#G96,%ld\r"},
  };
  for (const Changed& c : kChanged) {
    const ParamEntry& e = ParamTable[c.param];
    if (e.value != e.sentValue) HomingList.push_back(Format(c.format, e.value));
  }
  if (FourthAxisOn) {
    HomingList.push_back(Format("#DU,%ld,93,97,93\r", Par(P::X4RR) ? 1 : 0));
    HomingList.push_back(Format("#G93,%ld\r", Par(P::X4GR1)));
    HomingList.push_back(Format("#G97,%ld\r", Par(P::X4GR2)));
    HomingList.push_back(Format("#OU,%ld\r", Par(P::X4OFF)));
  }
  // This queues #OU whenever input 220 or 171 is assigned, whether or not the fourth axis is on.
  if (InputAssigned(220) || InputAssigned(171)) HomingList.push_back(Format("#OU,%ld\r", Par(P::X4OFF)));
  HomingList.push_back("#W\r");
  HomingList.push_back("@M1\r");
  // $A40 is chosen when exactly one of ColletState and SZDZ is nonzero; otherwise $A00 is chosen.
  HomingList.push_back((ColletState != 0) != (Par(P::SZDZ) != 0) ? "$A40\r" : "$A00\r");
  // Marks the listed values as sent, so the next run queues only later changes. The fourth-axis
  // values are not tracked and are queued on every setup.
  for (int n : {P::RRX, P::RRY, P::RRZ, P::GR1X, P::GR1Y, P::GR1Z, P::GR2X, P::GR2Y, P::GR2Z, P::OFFSETX, P::OFFSETY,
                P::OFFSETZ})
    ParamTable[n].sentValue = ParamTable[n].value;
}

void Start() {
  ProtocolLine("Reference move");
  WriteLogFile("Homing");
  ShowSidePanelStop(false);
  ReplyReceived = 0;
  HomingDoneReceived = 0;
  RehomingPossible = 0;
  FourthAxisHomed = 0;
  MachineHomed = 0;
  const int32_t oem = Par(P::OEM);
  // OEM 5, or OEM 8 with homing order 6 or 7 (the XY-only homing lines), always resends the setup
  // and adds "#PZ,0".
  const bool oemCase = oem == 5 || (oem == 8 && (Par(P::RR) == 6 || Par(P::RR) == 7));
  if (oemCase) HomingSetupPending = 1;
  if (HomingSetupPending) {
    BuildSetupList(oemCase);
    HomingListIndex = 0;
    HomingState = 1;
    HomingSetupPending = 0;
  } else {
    HomingState = 3;
  }
  // Offline, the setup and every controller exchange are skipped; state 71 pretends a run.
  if (ControllerOffline) HomingState = 71;
  NewOperationBox(FahrMeldung, GetText(6, RehomingRun ? 51 : 0).c_str());
  HomingMsgPending = 1;
}

// A run that does not home: the machine stays unhomed.
void EndWithoutHoming(bool clearHandwheel) {
  ShowError(103);
  ProtocolLine("Reference move end");
  HomingState = 0;
  RehomingRun = 0;
  ZustandOp(POP, 0);
  CloseHomingBox();
  MarkMachineNotHomed();
  if (clearHandwheel && Quorvex) Quorvex->ClearHandwheelEvents(0);
}

// The start or end position after the run (SEP), unless the machine is to stand (RRM).
void StartEndPositionMove(bool unlessToolChange) {
  // SEP must be set and RRM clear; the move is pushed as a separate ZsPosMove state.
  if (!Par(P::SEP) || Par(P::RRM)) return;
  if (unlessToolChange && CurrentZustand == ZsToolChange) return;
  PosMoveKind = 0;
  ZustandOp(PUSH, ZsPosMove);
}

void MarkHomed() {
  MachineHomed = 1;
  ShowMoveButtonsAfterHoming();
  RehomingPossible = 1;
  SetRehomingControls(true);
  PositionRefreshRequest = 1;
}

// The short form comes from state 22 on controllers below 12000. It skips the fourth axis, the
// differences and the reference positions, and it always starts the position move. The long form
// skips that move when the state uncovered by the pop is ZsToolChange.
void Finish(bool shortForm) {
  if (shortForm) ProtocolLine("Reference move end");
  HomingState = 0;
  RehomingRun = 0;
  ShowMotionState(0);
  ZustandOp(POP, 0);
  if (!shortForm) ShowSidePanelStop(true);
  MarkHomed();
  if (shortForm) MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = 0;
  CloseHomingBox();
  StartEndPositionMove(!shortForm);
  if (Quorvex) Quorvex->ClearHandwheelEvents(0);
}

// Offline the run only pretends: the machine counts as homed where it stands at 0.
void FinishOffline(bool afterWait) {
  HomingState = 0;
  RehomingRun = 0;
  ZustandOp(POP, 0);
  CloseHomingBox();
  MachineHomed = 1;
  ShowMoveButtonsAfterHoming();
  MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = 0;
  if (!afterWait) return;
  ShowMotionState(0);
  if (Par(P::SEP)) {
    PosMoveKind = 0;
    ZustandOp(PUSH, ZsPosMove);
  }
}

// The free move out of the X and Y switches, against each axis's homing direction.
std::string FreeMoveXY() {
  // Example: with GR2X 2000 and GR2Y 1500, profile 95 is used. Each axis moves RFREIFAHR, negated
  // when its homing direction parameter is 1.
  const int profile = Par(P::GR2Y) < Par(P::GR2X) ? 95 : 94;
  const long d = Par(P::RFREIFAHR);
  char line[64];
  std::snprintf(line, sizeof line, "$E%d,x%s%ld,y%s%ld\r", profile, Par(P::RRX) == 1 ? "-" : "", d,
                Par(P::RRY) == 1 ? "-" : "", d);
  return line;
}

// True when the reply to @Y has at least four characters and the fourth is '0' or '8'. State 6
// then goes straight on to state 17.
bool NoSwitchPressed() {
  const char* r = LastReplyLine();
  return std::strlen(r) > 3 && (r[3] == '0' || r[3] == '8');
}

const char* HomingLine() {
  static const char* const kLines[8] = {"$HZXY\r", "$HZYX\r", "$HXYZ\r", "$HXZY\r",
                                        "$HYXZ\r", "$HYZX\r", "$HXY\r",  "$HYX\r"};
  const int32_t rr = Par(P::RR);
  // An RR outside 0..7 falls back to the first line.
  return rr >= 0 && rr <= 7 ? kLines[rr] : kLines[0];
}

void SendHomeFourthAxis(int32_t next) {
  HomingDoneReceived = 0;
  ReplyReceived = 0;
  Send("$HU\r");
  HomingTimeout(0);
  HomingState = next;
  SetBoxLine(6, 110);
  ShowMotionState(1);
}

// Converts a reference position into steps, rounded by adding 0.5 before truncation: pos 1000, an
// 3000 and az 200 give 66.67 + 0.5, which becomes 67. An an of 0 yields 0 and avoids the division.
int32_t ReferenceSteps(int pos, int an, int az) {
  const double an_ = Par(an);
  if (an_ == 0) return 0;
  return static_cast<int32_t>(Par(pos) / an_ * Par(az) + 0.5);
}

char FourthAxisLetter() {
  static const char kLetters[] = "UVWABC";
  const int32_t n = Par(P::X4PROG);
  // Letters follow X4PROG 0..5; other values show 'E'.
  return n >= 0 && n <= 5 ? kLetters[n] : 'E';
}

// The differences the controller measured at the switches, in steps from the reference
// position; a re-homing run shows them.
void TakeDifferences() {
  // Takes up to four numbers, each after a comma, from the reply up to its CR. For example,
  // ",10,-5,3,0" gives 10, −5, 3 and 0. Entries without a number keep the 0 written in state 32.
  std::string reply = LastReplyLine();
  reply = reply.substr(0, reply.find('\r'));
  size_t at = reply.find(',');
  for (int i = 0; i < 4 && at != std::string::npos; ++i) {
    const size_t next = reply.find(',', at + 1);
    HomingDifference[i] = static_cast<int32_t>(std::strtol(reply.substr(at + 1, next - at - 1).c_str(), nullptr, 10));
    at = next;
  }
  ReplyReceived = 0;
  Send("@M1\r");
  HomingState = 34;
  // All four at −1 skips the correction, the log and the box; @M1 has already been sent and state
  // 34 set.
  if (HomingDifference[0] == -1 && HomingDifference[1] == -1 && HomingDifference[2] == -1 &&
      HomingDifference[3] == -1)
    return;
  HomingDifference[0] -= ReferenceSteps(P::REFPOSX, P::ANX, P::AZX);
  HomingDifference[1] -= ReferenceSteps(P::REFPOSY, P::ANY, P::AZY);
  HomingDifference[2] -= ReferenceSteps(P::REFPOSZ, P::ANZ, P::AZZ);
  char log[128];
  std::snprintf(log, sizeof log, "Homing differences X=%ld Y=%ld Z=%ld 4=%ld steps", long(HomingDifference[0]),
                long(HomingDifference[1]), long(HomingDifference[2]), long(HomingDifference[3]));
  WriteLogFile(log);
  const bool fourth = InputAssigned(220) || InputAssigned(171) || FourthAxisWithSwitch();
  QString values = QStringLiteral("X=%1  Y=%2  Z=%3")
                       .arg(HomingDifference[0])
                       .arg(HomingDifference[1])
                       .arg(HomingDifference[2]);
  if (fourth) values += QStringLiteral("  %1=%2").arg(QChar(FourthAxisLetter())).arg(HomingDifference[3]);
  // Only a re-homing run shows the values. Its homing box is closed and forgotten first, then the
  // modal box blocks this step until closed and is deleted.
  if (!RehomingRun) return;
  if (FahrMeldung) {
    CloseHomingBox();
    FahrMeldung = nullptr;
    HomingMsgPending = 0;
  }
  auto* box = new TFahrMeldung(nullptr);
  FahrMeldung1 = box;
  box->Label1->setText(QString::fromStdString(GetText(6, fourth ? 102 : 52)));
  box->Label2->setText(values);
  box->Label2->setVisible(true);
  box->ImageStop->hide();
  box->ImageStopRot->hide();
  box->ImageOK->show();
  box->ImageOK->raise();
  ShowModalForm(box);
  delete box;
  FahrMeldung1 = nullptr;
}

// Only nonzero reference positions are queued, and each one also sets MachinePosition. The list
// always holds at least @M0 and @M1.
void BuildReferencePositionList() {
  HomingList.clear();
  HomingList.push_back("@M0\r");
  static const char* const kLines[3] = {"#PX,%ld\r", "#PY,%ld\r", "#PZ,%ld\r"};
  static const int kParams[3] = {P::REFPOSX, P::REFPOSY, P::REFPOSZ};
  for (int a = 0; a < 3; ++a) {
    if (!Par(kParams[a])) continue;
    HomingList.push_back(Format(kLines[a], Par(kParams[a])));
    MachinePosition[a] = Par(kParams[a]);
  }
  HomingList.push_back("@M1\r");
  HomingListIndex = 0;
}

// Sends the list's current entry (sendState) and waits for its reply (sendState + 1);
// returns true once the last reply is in.
bool ListStep(int32_t sendState) {
  if (HomingState == sendState) {
    ReplyReceived = 0;
    Send(HomingList[static_cast<size_t>(HomingListIndex)]);
    HomingTimeout(0);
    HomingState = sendState + 1;
    return false;
  }
  if (!ReplyReceived) {
    HomingTimeout(Par(P::TOP));
    return false;
  }
  ++HomingListIndex;
  if (HomingListIndex < static_cast<int32_t>(HomingList.size())) {
    HomingState = sendState;
    return false;
  }
  return true;
}

// Sends the line after clearing the reply, and waits in next.
void SendAndGo(const char* line, int32_t next) {
  ReplyReceived = 0;
  Send(line);
  HomingState = next;
}

// The stop's end: the operations that waited for a homed machine are left too.
void EndStopped() {
  if (GuardOpen) ShowError(12);
  ShowSidePanelStop(true);
  HomingState = 0;
  ProtocolLine("Reference move end");
  RehomingRun = 0;
  ZustandOp(POP, 0);
  if (!MachineHomed) {
    for (int32_t waiting : {ZsJobRun, ZsManual, ZsTeachIn, ZsToolChange, ZsJoystickDrive, ZsDigitize, ZsPosMove,
                            ZsToolChange})
      if (CurrentZustand == waiting) ZustandOp(POP, 0);
  }
  CloseHomingBox();
  if (Quorvex) Quorvex->ClearHandwheelEvents(1);
}

// These errors abort the run; any other controller error is only shown.
bool IsLimitError(int32_t n) { return (n >= 32 && n <= 40) || n == 62 || n == 63 || n == 14; }

// Acts only while homing is the current state. Error n is shown as n + 200, so 35 shows 235. The
// number is cleared afterwards so that it is handled once.
void CheckControllerError() {
  const int32_t n = ControllerErrorNo;
  if (n == 0 || CurrentZustand != ZsHoming) return;
  if (IsLimitError(n)) {
    Send("@S\r");
    ShowError(n + 200);
    HomingState = 0;
    ProtocolLine("Reference move end");
    RehomingRun = 0;
    ZustandOp(POP, 0);
    CloseHomingBox();
    MarkMachineNotHomed();
    if (CurrentZustand == ZsToolChange) AbortToolChange();
    if (CurrentZustand == ZsManual) ZustandOp(POP, 0);
    if (CurrentZustand == ZsJobRun) ZustandOp(POP, 0);
    ShowSidePanelStop(true);
  } else {
    ShowError(n + 200);
  }
  ControllerErrorNo = 0;
}

void Step() {
  switch (HomingState) {
    case 0: Start(); break;
    case 1:
    case 2:
      if (ListStep(1)) HomingState = 3;
      break;
    case 3:
      // Waits until HomingMsgPending has been cleared, so the homing box is up before the first
      // command.
      if (HomingMsgPending) break;
      SendAndGo("@M1\r", 4);
      HomingTimeout(0);
      break;
    case 4:
      if (ReplyReceived) SendAndGo("@D08\r", 5);
      break;
    case 5:
      if (!ReplyReceived) break;
      // Without REFFREI or a free-move distance, the switch query and the free move are skipped.
      if (Par(P::REFFREI) || Par(P::RFREIFAHR))
        SendAndGo("@Y\r", 6);
      else
        HomingState = 17;
      break;
    case 6:
      if (!ReplyReceived) break;
      if (NoSwitchPressed())
        HomingState = 17;
      else if (Par(P::RFREIFAHR))
        HomingState = 7;
      else
        EndWithoutHoming(false);
      break;
    case 7:
      // The line is kept in HomingList so that the pointer passed to SendAndGo stays valid.
      HomingList.assign(1, FreeMoveXY());
      MoveDoneReceived = 0;
      SendAndGo(HomingList[0].c_str(), 8);
      HomingTimeout(0);
      break;
    case 8:
    case 13:
      // State 8 (the XY move) goes on to the Z free move in state 12. A Z move in state 13 that
      // reports done here ends the run unhomed.
      if (MoveDoneReceived) {
        if (HomingState == 8) {
          HomingState = 12;
        } else {
          EndWithoutHoming(true);
        }
      } else if (ReplyReceived) {
        SendAndGo("@Y\r", HomingState + 1);
      }
      break;
    case 9:
    case 14:
      if (!ReplyReceived) break;
      // A '0' as the fourth reply character sends @B and waits in 11 or 16. Otherwise the code
      // pauses 50 ticks in 10 or 15 and returns to 8 or 13, where the still-set ReplyReceived
      // sends @Y again.
      if (std::strlen(LastReplyLine()) > 3 && LastReplyLine()[3] == '0') {
        SendAndGo("@B\r", HomingState + 2);
      } else {
        HomingTick = Tick;
        HomingState += 1;
      }
      break;
    case 10:
    case 15:
      if (Tick - HomingTick >= 50) HomingState -= 2;
      break;
    case 11:
    case 16:
      if (ReplyReceived && MoveDoneReceived) HomingState = 17;
      break;
    case 12: {
      HomingList.assign(1, Format(Par(P::RRZ) == 1 ? "$E96,z-%ld\r" : "$E96,z%ld\r", Par(P::RFREIFAHR)));
      MoveDoneReceived = 0;
      SendAndGo(HomingList[0].c_str(), 13);
      break;
    }
    case 17:
      HomingState = 18;
      // HomingState is set to 18 before the macro is pushed, so the run resumes there when the
      // macro state pops.
      if (MacroTable[5]) {
        PendingMacro = 5;
        ZustandOp(PUSH, ZsMacro);
        SetBoxLine(4, 116);
      }
      break;
    case 18: HomingState = 19; break;
    case 19: SendAndGo("@B\r", 20); break;
    case 20:
      if (ReplyReceived) HomingState = 50;
      break;
    case 50:
      if (!ReplyReceived || HomingMsgPending) break;
      // X4RF 0 homes a switched fourth axis before the main axes; X4RF 1 does so afterwards, in
      // state 55.
      if (FourthAxisWithSwitch() && Par(P::X4RF) == 0)
        SendHomeFourthAxis(51);
      else
        HomingState = 23;
      break;
    case 51:
    case 56:
      if (ReplyReceived) HomingState += 1;
      break;
    case 52:
    case 57:
      if (!HomingDoneReceived) break;
      // The fourth axis counts as homed at position 0. State 52 goes on to the main homing in 23,
      // and state 57 goes to the standstill wait in 28.
      MachinePosition[3] = 0;
      FourthAxisHomed = 1;
      HomingState = HomingState == 52 ? 23 : 28;
      break;
    case 23:
      if (!ReplyReceived || HomingMsgPending) break;
      HomingDoneReceived = 0;
      SetBoxLine(6, 0);
      SendAndGo(HomingLine(), 21);
      HomingTimeout(0);
      ShowMotionState(1);
      break;
    case 21:
      if (!ReplyReceived) break;
      HomingTick = Tick;
      HomingState = kWaitForHomed;
      break;
    // Polls with @X every 300 ticks until the homing done report arrives. HomingTimeout also lands
    // here after error 100.
    case kWaitForHomed:
      if (HomingDoneReceived) {
        if (ControllerVersion >= 12000)
          HomingState = 55;
        else
          Finish(true);
      } else if (Tick - HomingTick >= 300) {
        HomingTick = Tick;
        Send("@X\r");
      }
      break;
    case 55:
      if (FourthAxisWithSwitch() && Par(P::X4RF) == 1) {
        SendHomeFourthAxis(56);
      } else {
        // A fourth axis without a home switch is counted as homed without moving it.
        if (FourthAxisOn && !FourthAxisHomeSwitch) FourthAxisHomed = 1;
        HomingState = 28;
      }
      break;
    case 28:
      HomingTick = Tick;
      HomingState = 29;
      break;
    case 29: SendAndGo("@X\r", 30); break;
    case 30:
      if (!ReplyReceived) break;
      // Repeats @X until the axes stand, then waits 100 ticks before @M0.
      if (AxesMoving) {
        HomingState = 29;
      } else {
        HomingTick = Tick;
        HomingState = 31;
      }
      break;
    case 31:
      if (Tick - HomingTick >= 100) SendAndGo("@M0\r", 32);
      break;
    case 32:
      if (!ReplyReceived) break;
      // Cleared before &C17 so that values missing from the reply read 0.
      for (int32_t& d : HomingDifference) d = 0;
      SendAndGo("&C17\r", 33);
      break;
    case 33:
      if (ReplyReceived) TakeDifferences();
      break;
    case 34:
      if (!ReplyReceived) break;
      ProtocolLine("Reference move end");
      MachinePosition[0] = MachinePosition[1] = MachinePosition[2] = 0;
      // When all reference positions are 0, the list in states 35 to 37 is skipped.
      HomingState = Par(P::REFPOSX) == 0 && Par(P::REFPOSY) == 0 && Par(P::REFPOSZ) == 0 ? 38 : 35;
      break;
    case 35:
      BuildReferencePositionList();
      HomingState = 36;
      // Falls through so that the first list entry is sent in the same step.
      [[fallthrough]];
    case 36:
    case 37:
      if (ListStep(36)) HomingState = 38;
      break;
    case 38:
      HomingState = 39;
      if (MacroTable[6]) {
        RehomingPossible = 1;
        PendingMacro = 6;
        ZustandOp(PUSH, ZsMacro);
      }
      break;
    case 39:
      // A re-homing run whose differences box was not shown still holds its homing box, which
      // would otherwise wait for the user.
      CloseHomingBox();
      HomingState = 40;
      break;
    case 40: Finish(false); break;
    case 71:
      HomingTick = Tick;
      HomingState = kHomingEnding;
      ShowMotionState(1);
      break;
    case kHomingEnding:
      if (Tick - HomingTick >= 1000) FinishOffline(true);
      break;
    case kHomingEnd: FinishOffline(false); break;
    // The stop sequence sends @B, then @X. A '0' as the third reply character marks the move as
    // done, a second @X follows, and EndStopped runs after its reply. Each wait re-arms the
    // timeout.
    case kHomingStop:
      HomingTimeout(0);
      MoveDoneReceived = 0;
      SendAndGo("@B\r", 81);
      break;
    case 81:
      if (ReplyReceived) HomingState = 82;
      else HomingTimeout(Par(P::TOP));
      break;
    case 82:
      if (ReplyReceived) SendAndGo("@X\r", 83);
      else HomingTimeout(Par(P::TOP));
      break;
    case 83:
      if (!ReplyReceived) {
        HomingTimeout(Par(P::TOP));
        break;
      }
      if (std::strlen(LastReplyLine()) > 2 && LastReplyLine()[2] == '0') MoveDoneReceived = 1;
      HomingState = 84;
      break;
    case 84:
      if (MoveDoneReceived) SendAndGo("@X\r", 85);
      else HomingTimeout(Par(P::TOP));
      break;
    case 85:
      if (ReplyReceived) EndStopped();
      else HomingTimeout(Par(P::TOB));
      break;
    default: break;
  }
}

}  // namespace

// Controller errors are checked after the step, so a limit error overrides whatever state the step
// just set.
void HomingStep() {
  Step();
  CheckControllerError();
}

void StopHoming() {
  // Offline or during the pretend wait, the run ends at once without a position move. A running
  // online run goes to the stop sequence, and any macro is cancelled.
  if (ControllerOffline || HomingState == kHomingEnding) {
    HomingState = kHomingEnd;
  } else if (HomingState != 0) {
    HomingState = kHomingStop;
    CancelMacro();
  } else {
    CancelMacro();
  }
}

void HomingCheckStopEvents() {
  // A handwheel stop is not taken while the differences are read (states 33 and 34); a stop key
  // always is. Both events are consumed.
  if (HomingState != 33 && HomingState != 34 && TakeHandwheelStop()) HomingState = kHomingStop;
  if (TakeStopKeyEvent()) HomingState = kHomingStop;
}

void HomingTimeout(int32_t limit) {
  if (!watch.Expired(HomingState, limit)) return;
  ShowError(100);
  // After error 100, the run waits in state 22 for the homing done report and polls with @X.
  HomingState = kWaitForHomed;
}

void ShowHomingMessage() { ShowOperationBox(FahrMeldung, HomingMsgPending, TouchUiActive); }
