/*
 * Runs the motor test as a state machine stepped through SpecialFunctionState 60 to 73. State 60
 * creates the window and 61 shows the idle buttons. State 62 reads the fields and fills the
 * command list that loads the test speed, start speed and ramp, which 63 and 64 send. State 65
 * then sends one move and flips the direction, 66 polls "@X" until the move is done, and 68 waits
 * out the pause before returning to 65. A halt goes through 70 and an end through 73 and 69; both
 * load the axis's own values again in 71 and 72, and then go back to idle or on to kEnd. The
 * file-level flags record whether test values are loaded and where the restore leads.
 */
#include "ui/aux/MotorTest.h"

#include <QComboBox>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/MotorTestDialog.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"

int32_t MotorTestRamp = 400;
int32_t MotorTestSpeed = 10000;
int32_t MotorTestDistance = 30000;
int32_t MotorTestPause = 300;
int32_t MotorTestAxis = 0;
const int32_t MotorTestStartSpeed = 1000;

namespace {

// The ramp sent to the controller is never below this, even when the field asks for less.
constexpr int32_t kMinimumRamp = 10;
constexpr int32_t kEnd = 17;

// The idle look was put up; a new window clears it so that it gets its idle buttons.
uint8_t idleLookShown = 0;
// The test's values are in the controller and the axis's own are still to be loaded again.
uint8_t testValuesLoaded = 0;
// The restore runs on the way to the end rather than back to idle.
uint8_t restoreThenEnd = 0;
// This is the Tick at which the current pause began. State 68 measures the pause from it.
int32_t pauseStartTick = 0;

// Holds the axis letter and the parameter keys of its speed, start speed and ramp.
struct AxisKeys {
  char letter;
  int speed, startSpeed, ramp;
};

// X and Y together load and restore X's values only.
AxisKeys KeysOf(int32_t choice) {
  // Choice 3 (X and Y) and any unknown index fall through to the default, X.
  switch (choice) {
    case 1: return {'Y', P::GMY, P::GSY, P::RMPY};
    case 2: return {'Z', P::GMZ, P::GSZ, P::RMPZ};
    case 4: return {'U', P::X4GM, P::X4GS, P::X4RMP};
    default: return {'X', P::GMX, P::GSX, P::RMPX};
  }
}

TMotortestform* Window() { return qobject_cast<TMotortestform*>(Motortestform); }

// Writes one formatted line into slot index and advances index past it.
void SetSlot(int32_t& index, const char* format, char letter, long value) {
  char line[kTestCommandLength];
  std::snprintf(line, sizeof line, format, letter, value);
  SetTestCommandSlot(index++, line);
}

// Fills the list "@M0", optionally "#G99,speed", then "#M", "#S" and "#R" for the axis letter,
// then "@M1", and ends it with an empty slot. For example, axis Y with speed 10000, start speed
// 1000 and ramp 400 gives "#MY,10000", "#SY,1000" and "#RY,400".
void FillAxisList(bool withSpeedLine, long speed, long startSpeed, long ramp) {
  int32_t i = 0;
  SetTestCommandSlot(i++, "@M0\r");
  if (withSpeedLine) {
    char line[kTestCommandLength];
    std::snprintf(line, sizeof line, "#G99,%ld\r", speed);
    SetTestCommandSlot(i++, line);
  }
  const char letter = KeysOf(MotorTestAxis).letter;
  SetSlot(i, "#M%c,%ld\r", letter, speed);
  SetSlot(i, "#S%c,%ld\r", letter, startSpeed);
  SetSlot(i, "#R%c,%ld\r", letter, ramp);
  SetTestCommandSlot(i++, "@M1\r");
  SetTestCommandSlot(i, "");
  TestSlotIndex = 0;
}

void FillRestoreList() {
  const AxisKeys keys = KeysOf(MotorTestAxis);
  // The restore list carries the parameter table's values and has no "#G99" line.
  FillAxisList(false, ParamTable[keys.speed].value, ParamTable[keys.startSpeed].value, ParamTable[keys.ramp].value);
}

void CreateWindow() {
  ProtocolLine("Motor test");
  auto* w = new TMotortestform(nullptr);
  Motortestform = w;
  w->rampe->SetInitialWert(MotorTestRamp);
  // The fields show mm and mm/s while the globals keep micrometres, so 10000 is shown as 10.
  w->ges->SetInitialWert(MotorTestSpeed / 1000);
  w->weg->SetInitialWert(MotorTestDistance / 1000);
  w->pause->SetInitialWert(MotorTestPause);
  w->achse->setCurrentIndex(MotorTestAxis);
  MotorTestWindowPending = 1;
  TestDirection = 1;
  // Without the fourth axis the combo keeps only the indices 0 to 3.
  if (!FourthAxisOn) w->achse->removeItem(4);
  idleLookShown = 0;
  restoreThenEnd = 0;
}

void ShowIdle() {
  // The idle look is put up once, until Start or a new window clears the flag.
  if (idleLookShown) return;
  idleLookShown = 1;
  if (auto* w = Window()) w->ShowIdleLook(true);
}

// Reads the window and fills the load list; false when the fields ask for no move.
bool ReadWindow() {
  TMotortestform* w = Window();
  if (!w) return false;
  const int32_t rampMax = ParamTable[P::RMPX].maxValue;
  // The field values are clamped before rounding so that the results fit in int32. A ramp above
  // the X ramp parameter's maximum is cut to it and written back to the field.
  MotorTestRamp = static_cast<int32_t>(std::lround(std::clamp(FieldNumber(w->rampe), -1e9, 1e9)));
  if (MotorTestRamp > rampMax) {
    MotorTestRamp = rampMax;
    w->rampe->SetInitialWert(MotorTestRamp);
  }
  // The fields in mm become micrometres, so 12.5 gives 12500. The clamp of ±1e6 mm keeps the
  // product at or below 1e9.
  MotorTestSpeed = static_cast<int32_t>(std::lround(std::clamp(FieldNumber(w->ges), -1e6, 1e6) * 1000));
  MotorTestDistance = static_cast<int32_t>(std::lround(std::clamp(FieldNumber(w->weg), -1e6, 1e6) * 1000));
  MotorTestPause = static_cast<int32_t>(std::lround(std::clamp(FieldNumber(w->pause), 0.0, 1e9)));
  // currentIndex is -1 when nothing is selected, and that is taken as X.
  MotorTestAxis = std::max(0, w->achse->currentIndex());
  TestHaltMode = 0;
  TestDirection = w->rbneg->isChecked() ? -1 : 1;
  // A negative distance is allowed and reverses the move. A speed of zero or less, or a distance
  // of zero, means no move.
  return MotorTestSpeed > 0 && MotorTestDistance != 0;
}

void Start() {
  idleLookShown = 0;
  if (auto* w = Window()) w->ShowRunningLook();
  if (!ReadWindow()) {
    // Nothing to move: back to the idle look.
    SpecialFunctionState = 61;
    ShowIdle();
    return;
  }
  FillAxisList(true, MotorTestSpeed, MotorTestStartSpeed, std::max(MotorTestRamp, kMinimumRamp));
  // The flag is set before the list goes out, so an end during the load still restores the axis's
  // values.
  testValuesLoaded = 1;
  SpecialFunctionState = 63;
}

void Move() {
  // The signed distance times the direction. X and Y together get the same distance on both axes.
  const long d = static_cast<long>(MotorTestDistance) * TestDirection;
  char line[kTestCommandLength];
  switch (MotorTestAxis) {
    case 1: std::snprintf(line, sizeof line, "$E99,y%ld\r", d); break;
    case 2: std::snprintf(line, sizeof line, "$E99,z%ld\r", d); break;
    case 3: std::snprintf(line, sizeof line, "$E99,x%ld,y%ld\r", d, d); break;
    case 4: std::snprintf(line, sizeof line, "$E99,u%ld\r", d); break;
    default: std::snprintf(line, sizeof line, "$E99,x%ld\r", d); break;
  }
  SendSpecialFunctionLine(line, 66);
  MoveDoneReceived = 0;
  // The direction flips after every move, and the radio shows the direction of the next one.
  TestDirection = TestDirection > 0 ? -1 : 1;
  if (TMotortestform* w = Window()) (TestDirection < 0 ? w->rbneg : w->rbpos)->setChecked(true);
}

void AfterMove() {
  // Until the move is done, "@X" is sent and state 67 returns here on the reply. After a halt, the
  // reply to "@X" leads through 70 to the restore. Otherwise the pause starts.
  if (!MoveDoneReceived) {
    SendSpecialFunctionLine("@X\r", 67);
  } else if (TestHaltMode) {
    SendSpecialFunctionLine("@X\r", 70);
  } else {
    pauseStartTick = Tick;
    SpecialFunctionState = 68;
  }
}

void Restored() {
  testValuesLoaded = 0;
  if (restoreThenEnd) {
    SpecialFunctionState = kEnd;
    restoreThenEnd = 0;
  } else {
    SpecialFunctionState = 61;
  }
}

// The end: with the test's values still in the controller, first the move is let stand
// and the axis's own values are loaded again, so that the next job does not run with them.
void End() {
  // If no test values are loaded, or a restore for the end is already running, the test ends at
  // once.
  if (!testValuesLoaded || restoreThenEnd) {
    restoreThenEnd = 0;
    SpecialFunctionState = kEnd;
    return;
  }
  restoreThenEnd = 1;
  SendSpecialFunctionLine("@X\r", 69);
}

void WaitUntilStanding() {
  if (!SpecialFunctionReplied()) return;
  // The standing check is repeated until no axis moves, and only then is the restore list filled.
  if (AxesMoving) {
    SendSpecialFunctionLine("@X\r", 69);
    return;
  }
  FillRestoreList();
  SpecialFunctionState = 71;
}

}  // namespace

void MotorTestStep() {
  switch (SpecialFunctionState) {
    case 60:
      CreateWindow();
      SpecialFunctionState = 61;
      // The fall-through lets the new window get its idle look in the same step.
      [[fallthrough]];
    case 61: ShowIdle(); break;
    case 62: Start(); break;
    case 63:
    case 64:
      if (TestCommandListStep(63)) SpecialFunctionState = 65;
      break;
    case 65: Move(); break;
    case 66: AfterMove(); break;
    case 67:
      if (SpecialFunctionReplied()) SpecialFunctionState = 66;
      break;
    case 68:
      // The unsigned subtraction still gives the right difference when Tick wraps past
      // pauseStartTick. The move resumes once more than MotorTestPause ticks have passed.
      if (static_cast<int32_t>(static_cast<uint32_t>(Tick) - static_cast<uint32_t>(pauseStartTick)) > MotorTestPause)
        SpecialFunctionState = 65;
      break;
    case 69: WaitUntilStanding(); break;
    case 70:
      // After a halt the restore waits for the reply to "@X".
      if (!SpecialFunctionReplied()) break;
      FillRestoreList();
      SpecialFunctionState = 71;
      break;
    case 71:
    case 72:
      if (TestCommandListStep(71)) Restored();
      break;
    case 73: End(); break;
    default: break;
  }
}

void StartMotorTest() { SpecialFunctionState = 62; }

void EndMotorTest() {
  // "@B" goes straight out on the controller channel, before the end sequence in 73.
  TQuorvex::ControllerChannel.SendString("@B\r");
  SpecialFunctionState = 73;
}
