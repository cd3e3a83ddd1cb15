#include "ui/aux/LaserTests.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/UnitArithmetic.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/ToolChange.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FormLaserSchneidTest.h"
#include "ui/aux/FormLaserTest.h"
#include "ui/aux/MotorTest.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"

int32_t LaserLineSpeed = 0, LaserMaxSpeed = 0, LaserBaseSpeed = 0, LaserSpeedStep = 0;
int32_t LaserFreeMoveX = 0, LaserFreeMoveY = 0, LaserLastFreeX = 0, LaserLastFreeY = 0;
int32_t LaserStartX = 0, LaserStartY = 0;
int32_t LaserPower = 0;
int32_t LaserFocus = 0;
int32_t LaserLineGap = 0;
int32_t LaserLineCounter = 0;
int32_t LaserRepeat = 0;
uint8_t LaserModeReady = 0, LaserFreeMoved = 0, LaserIdleShown = 0;
int32_t LaserTick = 0;

namespace {

constexpr int32_t kEnd = 17;
constexpr int32_t kPollMs = 100;
constexpr int32_t kLines = 11;

// When the last free move went out, and when the end first asked for positioning mode.
int32_t freeMoveSentTick = 0;
int32_t endSentTick = 0;

int32_t Since(int32_t tick) { return static_cast<int32_t>(static_cast<uint32_t>(Tick) - static_cast<uint32_t>(tick)); }

// ---- the dialogs' fields, in micrometres and micrometres per second --------------------

int32_t Micro(double value) {
  const double v = std::trunc(value * 1000.0);
  return static_cast<int32_t>(std::clamp(v, -2e9, 2e9));
}
int32_t SpeedOf(const TVarEdit* field) { return field ? Micro(SpeedFromDisplayUnit(FieldNumber(field))) : 0; }
int32_t LengthOf(const TVarEdit* field) { return field ? Micro(LengthFromDisplayUnit(FieldNumber(field))) : 0; }
int32_t IntegerOf(const TVarEdit* field) {
  return field ? static_cast<int32_t>(std::clamp(std::trunc(FieldNumber(field)), -1e9, 1e9)) : 0;
}

int32_t RapidSpeed() { return std::min(ParamTable[P::GEX].value, ParamTable[P::GEY].value); }

// ---- the command list -------------------------------------------------------------------

// Fills TestCommandSlots from the start; a line beyond the list's room is dropped, so the
// closing empty line always fits.
class LaserList {
 public:
  LaserList() { TestSlotIndex = 0; }
  ~LaserList() { SetTestCommandSlot(count_, ""); }
  void Add(const char* line) {
    if (count_ < kTestCommandSlots - 1) SetTestCommandSlot(count_++, line);
  }
  void Add(const char* format, long value) {
    char line[kTestCommandLength];
    std::snprintf(line, sizeof line, format, value);
    Add(line);
  }
  void Add(const char* format, long a, long b) {
    char line[kTestCommandLength];
    std::snprintf(line, sizeof line, format, a, b);
    Add(line);
  }

 private:
  int32_t count_ = 0;
};

void Send(const char* line) { TQuorvex::ControllerChannel.SendString(line); }

void AddMoveBack(LaserList& list) {
  if (!LaserFreeMoved) return;
  LaserFreeMoved = 0;
  list.Add("V97,x%ld,y%ld\r", -static_cast<long>(LaserLastFreeX), -static_cast<long>(LaserLastFreeY));
}

// ---- polls ------------------------------------------------------------------------------

bool PollDue() { return Since(LaserTick) > kPollMs; }

// "@X" with the reply flag cleared; the reply time-out counts from here.
void Poll(int32_t next) {
  SendSpecialFunctionLine("@X\r", next);
  LaserTick = Tick;
}

// A reply in hand is taken and restarts the count; without one the count runs on from the
// first unanswered poll.
bool PollReplied() {
  if (ReplyReceived) {
    ReplyReceived = 0;
    RestartSpecialFunctionWatchdog();
    return true;
  }
  SpecialFunctionWatchdog(ParamTable[P::TOP].value);
  return false;
}

void ShowPollLooks() {
  if (FormLaserTest) FormLaserTest->ShowPollLook();
  if (FormLaserSchneidTest) FormLaserSchneidTest->ShowPollLook();
}

// The free move away from the burn, once the axes stand (sub-states 207, 225, 245).
void FreeMove(const char* protocolText, int32_t next) {
  if (!PollReplied()) return;
  if (AxesMoving) {
    Send("@X\r");
    LaserTick = Tick;
    return;
  }
  if (LaserFreeMoved) return;
  char line[kTestCommandLength];
  std::snprintf(line, sizeof line, "V97,x%ld,y%ld\r", static_cast<long>(LaserFreeMoveX),
                static_cast<long>(LaserFreeMoveY));
  Send(line);
  LaserLastFreeX = LaserFreeMoveX;
  LaserLastFreeY = LaserFreeMoveY;
  ProtocolLine(protocolText);
  LaserFreeMoved = 1;
  LaserTick = freeMoveSentTick = Tick;
  SpecialFunctionState = next;
  RestartSpecialFunctionWatchdog();
}

// The poll after a burn (206, 224, 244): the next line while no halt is asked for.
void AfterBurnPoll(int32_t readyState, int32_t freeMoveState, int32_t nextBurn, bool pauseNow) {
  if (!PollDue()) return;
  if (!PollReplied()) {
    ShowPollLooks();
    return;
  }
  if (AxesMoving) {
    Send("@X\r");
    LaserTick = Tick;
    return;
  }
  if (TestHaltMode == 1) {
    LaserLineCounter = 0;
    Send("A00\r");
    Send("D0\r");
    SpecialFunctionState = readyState;
  } else if (TestHaltMode == 2 && pauseNow) {
    if (LaserLineCounter > 10) LaserLineCounter = 0;
    LaserFreeMoved = 0;
    Send("@X\r");
    SpecialFunctionState = freeMoveState;
    LaserTick = Tick;
    RestartSpecialFunctionWatchdog();
  } else {
    SpecialFunctionState = nextBurn;
    LaserTick = Tick;
  }
}

// The last poll of a free move (208, 226, 246): back to ready once the axes stand.
void FreeMoveStandPoll(int32_t readyState, bool pollWhileMoving, bool pollWhenStanding) {
  if (!PollDue()) return;
  if (!PollReplied()) {
    Send("@X\r");
    LaserTick = Tick;
    return;
  }
  if (AxesMoving) {
    if (pollWhileMoving) {
      Send("@X\r");
      LaserTick = Tick;
    }
    return;
  }
  TestHaltMode = 0;
  if (pollWhenStanding) Send("@X\r");
  SpecialFunctionState = readyState;
}

// ---- the ready states ---------------------------------------------------------------------

enum class Ready { Speed, Grey, Cut };

void ShowReady(Ready kind) {
  if (kind == Ready::Cut) {
    if (FormLaserSchneidTest) {
      FormLaserSchneidTest->ManuellBtn->setEnabled(true);
      FormLaserSchneidTest->ShowCutReadyLook();
    }
  } else if (FormLaserTest) {
    FormLaserTest->ShowReadyLook(kind == Ready::Grey);
  }
}

// 216, 234, 254: waits for the mode reply, then offers the next run; a start that found its
// test unprepared continues into the run.
void ReadyStep(Ready kind) {
  if (!ReplyReceived && !LaserModeReady) {
    SpecialFunctionWatchdog(ParamTable[P::TOP].value);
    return;
  }
  if (kind == Ready::Speed) TestDirection = 1;
  if (AxesMoving) {
    Send("@X\r");
  } else {
    if (!LaserIdleShown) {
      LaserIdleShown = 1;
      ShowReady(kind);
    }
    if (FormLaserTest && kind == Ready::Speed && !FormLaserTest->SpeedTestPrepared) {
      FormLaserTest->SpeedTestPrepared = true;
      SpecialFunctionState = 202;
    } else if (FormLaserTest && kind == Ready::Grey && !FormLaserTest->GreyTestPrepared) {
      FormLaserTest->GreyTestPrepared = true;
      SpecialFunctionState = 220;
    }
  }
  ReplyReceived = 0;
  LaserModeReady = 1;
}

// A run's first list: the rapid speed and the way back from the last free move.
void BeginRun(int32_t sendState) {
  {
    LaserList list;
    list.Add("G97,%ld\r", RapidSpeed());
    AddMoveBack(list);
  }
  TestHaltMode = 0;
  SpecialFunctionState = sendState;
}

// The last line, column or cut is out: the free move once the axes stand.
void AllBurnt(int32_t freeMoveState) {
  LaserLineCounter = 0;
  ReplyReceived = 1;
  LaserFreeMoved = 0;
  SpecialFunctionState = freeMoveState;
}

// Into job-stream mode; the ready state waits for the reply.
void EnterJobStream(int32_t readyState) {
  LaserFreeMoved = 0;
  SendSpecialFunctionLine("@M2\r", readyState);
  LaserModeReady = 0;
}

// ---- the speed test -----------------------------------------------------------------------

// Both windows name their speed and path fields alike.
template <typename Window>
void ReadSpeedAndPathFields(const Window* w) {
  MotorTestSpeed = LaserMaxSpeed = SpeedOf(w->vTestGMax);
  LaserLineSpeed = SpeedOf(w->vTestGMin);
  LaserSpeedStep = (MotorTestSpeed - LaserLineSpeed) / 10;
  MotorTestDistance = LengthOf(w->vWeg);
  LaserFreeMoveX = LengthOf(w->vFreiFahrWegX);
  LaserFreeMoveY = LengthOf(w->vFreiFahrWegY);
}

void ReadSpeedFields() {
  if (FormLaserTest) ReadSpeedAndPathFields(FormLaserTest);
}

void TakeStartPosition() {
  LaserStartX = ReportedPosition[RepX];
  LaserStartY = ReportedPosition[RepY];
}

void PrepareSpeed() {
  TakeStartPosition();
  ReadSpeedFields();
  LaserPower = LaserPowerFromMaximum();
  LaserLineCounter = 0;
  LaserRepeat = 0;
  TestDirection = 1;
  if (FormLaserTest) LaserFocus = LengthOf(FormLaserTest->vFokusDurchmesser);
  LaserLineGap = 5000 - 3 * LaserFocus;
  EnterJobStream(216);
}

// A run with a speed or a length of 0 burns nothing: the ready state offers it again.
bool NothingToBurn(int32_t lowestSpeed, int32_t highestSpeed, int32_t length) {
  return lowestSpeed <= 0 || highestSpeed <= 0 || length == 0;
}

// A run starts only with its window and something to burn; else the ready state offers it
// again.
bool RunCanStart(bool window, int32_t readyState) {
  if (window && !NothingToBurn(LaserLineSpeed, LaserMaxSpeed, MotorTestDistance)) return true;
  SpecialFunctionState = readyState;
  return false;
}

void StartSpeed() {
  LaserIdleShown = 0;
  if (!LaserModeReady) return;
  ReadSpeedFields();
  LaserBaseSpeed = LaserLineSpeed;
  if (!RunCanStart(FormLaserTest != nullptr, 216)) return;
  FormLaserTest->ShowSpeedRunningLook();
  BeginRun(203);
}

void SpeedLine() {
  if (LaserLineCounter >= kLines) {
    AllBurnt(207);
    Send("D0\r");
    return;
  }
  ProtocolLine("GesTest Linie " + std::to_string(LaserLineCounter + 1));
  LaserLineSpeed = LaserLineCounter * LaserSpeedStep + LaserBaseSpeed;
  {
    LaserList list;
    list.Add("D%ld\r", LaserPower);
    list.Add("A17\r");
    list.Add("G99,%ld\r", LaserLineSpeed);
    const long length = MotorTestDistance;
    for (int pass = 0; pass < 3; ++pass) {
      list.Add("V99,x%ld\r", length * TestDirection);
      list.Add("V99,y%ld\r", LaserFocus);
      TestDirection = -TestDirection;
    }
    list.Add("V99,x%ld\r", length * TestDirection);
    list.Add("A00\r");
    list.Add("D0\r");
    list.Add("V97,y%ld\r", LaserLineGap);
  }
  MoveDoneReceived = 0;
  TestDirection = -TestDirection;
  ++LaserLineCounter;
  SpecialFunctionState = 214;
}

// ---- the grey-level test -------------------------------------------------------------------

void PrepareGrey() {
  const TFormLaserTest* w = FormLaserTest;
  if (w) {
    const int32_t line = IntegerOf(w->vGeschwindigkeitTest2);
    if (line != 0) {
      LaserLineSpeed = SpeedOf(w->vTestGMin);
      LaserSpeedStep = (SpeedOf(w->vTestGMax) - LaserLineSpeed) / 10;
      MotorTestSpeed = (line - 1) * LaserSpeedStep + LaserLineSpeed;
    } else {
      MotorTestSpeed = SpeedOf(w->vGeschwindigkeitTest2a);
    }
    LaserMaxSpeed = SpeedOf(w->vTestGMax);
    MotorTestDistance = LengthOf(w->vWeg);
    LaserFreeMoveX = LengthOf(w->vFreiFahrWegX);
    LaserFreeMoveY = LengthOf(w->vFreiFahrWegY);
    LaserFocus = LengthOf(w->vFokusDurchmesser);
  }
  // The first column starts where the grey test was prepared.
  TakeStartPosition();
  LaserLineCounter = 10;
  LaserRepeat = 0;
  TestDirection = -1;
  LaserLineGap = 5000;
  EnterJobStream(234);
}

void StartGrey() {
  LaserIdleShown = 0;
  if (!LaserModeReady) return;
  TFormLaserTest* w = FormLaserTest;
  if (!w || MotorTestSpeed <= 0 || LaserMaxSpeed <= 0) {
    SpecialFunctionState = 234;
    return;
  }
  w->ShowGreyRunningLook();
  ProtocolLine("Weiss == " + std::to_string(IntegerOf(w->vWeiss)) + " Grau == " + std::to_string(IntegerOf(w->vGrau)) +
               " Schwarz == " + std::to_string(IntegerOf(w->vSchwarz)));
  MotorTestDistance = LengthOf(w->vWeg);
  LaserFreeMoveX = LengthOf(w->vFreiFahrWegX);
  LaserFreeMoveY = LengthOf(w->vFreiFahrWegY);
  {
    LaserList list;
    list.Add("G99,%ld\r", LaserMaxSpeed);
    list.Add("G97,%ld\r", RapidSpeed());
    AddMoveBack(list);
    if (LaserRepeat == 0) {
      LaserRepeat = 1;
      list.Add("V99,X%ld,Y%ld\r", LaserStartX, LaserStartY);
    }
  }
  TestHaltMode = 0;
  SpecialFunctionState = 221;
}

void GreyColumn() {
  if (LaserLineCounter == 0 && TestDirection == -1) LaserLineCounter = 10;
  {
    LaserList list;
    list.Add("G99,%ld\r", MotorTestSpeed);
    for (int segment = 0; segment < kLines; ++segment) {
      list.Add("D%ld\r", LaserGreyToOutput(LaserLineCounter * 10));
      if (segment == 0) list.Add("A17\r");
      list.Add("V99,y%ld\r", -static_cast<long>(LaserLineGap) * TestDirection);
      if (segment < kLines - 1) LaserLineCounter += TestDirection;
    }
    list.Add("A00\r");
    list.Add("D0\r");
    list.Add("V97,x%ld\r", LaserFocus);
  }
  MoveDoneReceived = 0;
  TestDirection = -TestDirection;
  SpecialFunctionState = 232;
}

// ---- end and Z zero ----------------------------------------------------------------------

void EndRequested(int32_t waitState) {
  endSentTick = Tick;
  SendSpecialFunctionLine("@M1\r", waitState);
}

// The mode switch is refused while the last blocks of a stopped run are still going out; it
// is asked again until TOP has passed, so that the end leaves positioning mode behind.
void EndReplied(bool cut) {
  if (!SpecialFunctionReplied()) return;
  ReplyReceived = 0;
  const char* reply = LastReplyLine();
  if (reply && reply[0] == '*' && Since(endSentTick) <= ParamTable[P::TOP].value) {
    SendSpecialFunctionLine("@M1\r", SpecialFunctionState);
    return;
  }
  LaserModeReady = 1;
  if (cut) {
    if (FormLaserSchneidTest) FormLaserSchneidTest->ShowCutFinalLook();
  } else if (FormLaserTest) {
    FormLaserTest->ShowFinalLook();
  }
  SpecialFunctionState = kEnd;
}

void ZeroZ() {
  SpecialFunctionState = 261;
  if (ParamTable[P::MCL].value != 0 && ParamTable[P::UL].value != 0 && ParamTable[P::KLHOEHENERM].value != 0) {
    ToolCommand = 2;
    ZustandOp(PUSH, ZsToolChange);
  }
}

// ---- the cut test ------------------------------------------------------------------------

int32_t PassesOf(const TFormLaserSchneidTest* w) {
  return std::clamp(IntegerOf(w->vAnzahlFahrtProSchnitt), 1, kLaserMostPasses);
}

void ReadCutFields(const TFormLaserSchneidTest* w) {
  ReadSpeedAndPathFields(w);
  LaserRepeat = PassesOf(w);
}

void PrepareCut() {
  if (const TFormLaserSchneidTest* w = FormLaserSchneidTest) {
    TakeStartPosition();
    ReadCutFields(w);
    LaserPower = LaserPowerFromMaximum();
    LaserLineCounter = 0;
    TestDirection = 1;
    LaserFocus = 100;
    LaserLineGap = 4700;
    EnterJobStream(254);
    return;
  }
  SpecialFunctionState = 254;
}

void StartCut() {
  LaserIdleShown = 0;
  if (!LaserModeReady) return;
  TFormLaserSchneidTest* w = FormLaserSchneidTest;
  if (w) {
    ReadCutFields(w);
    LaserBaseSpeed = MotorTestSpeed;
    LaserLineGap = LengthOf(w->vAbstandschnitte);
  }
  if (!RunCanStart(w != nullptr, 254)) return;
  w->ShowCutRunningLook();
  BeginRun(241);
}

void Cut() {
  if (LaserLineCounter >= kLines) {
    AllBurnt(245);  // a new start runs all eleven cuts again
    return;
  }
  ProtocolLine("GesSchnittTest Linie " + std::to_string(LaserLineCounter + 1));
  LaserLineSpeed = LaserBaseSpeed - LaserLineCounter * LaserSpeedStep;
  {
    LaserList list;
    list.Add("D%ld\r", LaserPower);
    list.Add("A17\r");
    list.Add("G99,%ld\r", LaserLineSpeed);
    const int32_t passes = std::clamp(LaserRepeat, 1, kLaserMostPasses);
    for (int32_t pass = 0; pass < passes; ++pass) {
      list.Add("V99,y%ld\r", static_cast<long>(MotorTestDistance) * TestDirection);
      TestDirection = -TestDirection;
    }
    list.Add("A00\r");
    list.Add("D0\r");
    list.Add("V97,x%ld\r", LaserLineGap);
  }
  MoveDoneReceived = 0;
  ++LaserLineCounter;
  SpecialFunctionState = 252;
}

// 256: waits for the free move to start. One of nothing to move has nothing to wait for, and
// one the polls never saw moving (done between two of them) is taken as made after TOP.
void CutFreeMoveStarted() {
  const bool nothing = LaserLastFreeX == 0 && LaserLastFreeY == 0;
  if (AxesMoving || nothing || Since(freeMoveSentTick) > ParamTable[P::TOP].value) {
    Poll(246);
    return;
  }
  if (PollReplied() || PollDue()) {
    Send("@X\r");
    LaserTick = Tick;
  }
}

// ---- the requests ------------------------------------------------------------------------

// A request reaches the sequence only while it runs; after its end (the watchdog's too) a
// request would otherwise wait in the sub-state for the next special function.
bool SequenceRunning() {
  if (CurrentZustand == ZsSpecialFunctions) return true;
  for (int32_t i = 0; i < ZustandDepth; ++i)
    if (ZustandStack[i] == ZsSpecialFunctions) return true;
  return false;
}

void Request(int32_t state) {
  if (SequenceRunning()) SpecialFunctionState = state;
}

void Halt(int32_t mode) {
  if (mode == 1) {
    Send("@B\r");
    TestHaltMode = 1;
  } else if (mode == 2) {
    TestHaltMode = 2;
  }
}

// The two lists of a run, each sent one line per beat from its first sub-state: the run's
// start list, then the burn list of each line, column or cut, after which the axes are polled.
struct RunLists {
  int32_t startList, burn, burnList, afterBurn;
};
constexpr RunLists kSpeedLists{203, 205, 214, 206}, kGreyLists{221, 223, 232, 224}, kCutLists{241, 243, 252, 244};

bool ListStep(const RunLists& r) {
  const int32_t s = SpecialFunctionState;
  if (s == r.startList || s == r.startList + 1) {
    if (TestCommandListStep(r.startList, true)) SpecialFunctionState = r.burn;
    return true;
  }
  if (s == r.burnList || s == r.burnList + 1) {
    if (TestCommandListStep(r.burnList, true)) Poll(r.afterBurn);
    return true;
  }
  return false;
}

void PollAfter(int32_t next) {
  if (PollDue()) Poll(next);
}

}  // namespace

bool IsLaserTestState(int32_t state) { return state >= 200 && state <= 261; }

int32_t LaserPowerFromMaximum() {
  const int64_t maximum = ParamTable[P::LASERMAXPWM].value;
  return maximum == 100 ? 255 : static_cast<int32_t>(maximum * 255 / 100);
}

int32_t LaserGreyToOutput(int32_t n) {
  int32_t w = 0, g = 0, b = 0;
  if (FormLaserTest) {
    w = IntegerOf(FormLaserTest->vWeiss);
    g = IntegerOf(FormLaserTest->vGrau);
    b = IntegerOf(FormLaserTest->vSchwarz);
  }
  const int64_t v = n <= 50 ? w + int64_t{n} * (g - w) / 50 : g + int64_t{n - 50} * (b - g) / 50;
  const int32_t result = static_cast<int32_t>(std::clamp<int64_t>((v * 255 + 50) / 100, 0, 255));
  ProtocolLine("Soll == " + std::to_string(n) + " - Ergebnis == D" + std::to_string(result));
  return result;
}

void LaserTestStep() {
  if (ListStep(kSpeedLists) || ListStep(kGreyLists) || ListStep(kCutLists)) return;
  switch (SpecialFunctionState) {
    case 200: PrepareSpeed(); break;
    case 216: ReadyStep(Ready::Speed); break;
    case 202: StartSpeed(); break;
    case 205: SpeedLine(); break;
    case 206: AfterBurnPoll(216, 207, 205, true); break;
    case 207: FreeMove("Freifahren Geschwindigkeitstest", 218); break;
    case 218: PollAfter(208); break;
    case 208: FreeMoveStandPoll(216, false, true); break;

    case 201: PrepareGrey(); break;
    case 234: ReadyStep(Ready::Grey); break;
    case 220: StartGrey(); break;
    case 223: GreyColumn(); break;
    case 224: AfterBurnPoll(234, 225, 223, TestDirection == 1); break;
    case 225: FreeMove("Freifahren Graustufentest", 236); break;
    case 236: PollAfter(226); break;
    case 226: FreeMoveStandPoll(234, true, false); break;

    case 212: EndRequested(217); break;
    case 217: EndReplied(false); break;
    case 260: ZeroZ(); break;

    case 257: PrepareCut(); break;
    case 254: ReadyStep(Ready::Cut); break;
    case 240: StartCut(); break;
    case 243: Cut(); break;
    case 244: AfterBurnPoll(254, 245, 243, true); break;
    case 245: FreeMove("Freifahren Geschwindigkeitstest", 256); break;
    case 256: CutFreeMoveStarted(); break;
    case 246: FreeMoveStandPoll(254, false, true); break;
    case 250: EndRequested(255); break;
    case 255: EndReplied(true); break;
    default: break;  // 261 and the other waits: only the checks after the step
  }
}

void LaserTestsTimedOut() {
  LaserModeReady = 1;
  if (FormLaserTest) FormLaserTest->ShowFinalLook();
  if (FormLaserSchneidTest) FormLaserSchneidTest->ShowCutFinalLook();
}

void PrepareLaserSpeedTest() { Request(200); }
void StartLaserSpeedTest() { Request(202); }
void PrepareLaserGreyTest() { Request(201); }
void StartLaserGreyTest() { Request(220); }
void EndLaserTest() { Request(212); }
void LaserZeroZ() { Request(260); }
void PrepareLaserCutTest() { Request(257); }
void StartLaserCutTest() { Request(240); }
void EndLaserCutTest() { Request(250); }

void HaltLaserSpeedTest(int32_t mode) { Halt(mode); }
void HaltLaserCutTest(int32_t mode) { Halt(mode); }

void HaltLaserGreyTest(int32_t mode) {
  Halt(mode);
  if (mode == 1) {
    TestDirection = -1;
    LaserLineCounter = 10;
  }
}
