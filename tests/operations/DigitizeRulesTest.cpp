// The run set-up's refusals, the retract and probing rules, the controller-version and variant
// gates, stops, time-outs and controller errors of digitizing, against the simulated controller.
#include <QCheckBox>
#include <QRadioButton>

#include "components/HemisphereButton.h"
#include "core/engine/InProcessChannel.h"
#include "core/host/OnlineState.h"
#include "operations/DigitizeGrid.h"
#include "tests/operations/DigitizeTestSupport.h"

namespace {
using Lines = std::vector<std::string>;

// A small run: 2 columns in one row from (0, 0) to (1000, 0), probing from Z 20 mm.
class SmallRun : public DigitizeAgainstSim {
 protected:
  // Checks the digitizing rules against the simulated controller. It covers which start requests
  // are refused, how the head lifts after a probing, which Z the probing move aims at, and when
  // setting 54 is sent. It also covers how a busy probe, a probing without contact, a stop, a
  // missing reply, a limit error and a corner taught by hand end. Each test builds on SmallRun:
  // its Begin opens the simulated link, enters digitizing and fills the dialog with a one-row,
  // two-column area. The test then drives the run with Beat or Run and reads back the sent lines,
  // the error boxes and the global grid.
  void Begin() {
    Open();
    Enter();
    Area(0, 0, 1000, 0, 1000);
    MessForm->ShowMicrons(MessForm->startz, 20000);
    MessForm->ShowMicrons(MessForm->hochz, 2000);
  }
  // Counts exact matches only among the lines from the preparation's measuring speed on, so
  // traffic sent before the run is not counted.
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& t : RunLines({"$", "@", "#C"}, true)) n += t == line;
    return n;
  }
};

// Dialog values in micrometres that a start request must refuse.
struct Refusal {
  int32_t x1, y1, x2, y2, stepX, stepY, retract;
};

class RefusedStarts : public SmallRun, public testing::WithParamInterface<Refusal> {};

// A first, valid run leaves a 1 by 2 grid with status 2. The refused start that follows must
// return to substate 10 after one beat and keep that grid. It must also send no move in 200 more
// beats and show no error box.
TEST_P(RefusedStarts, KeepTheEarlierGridWithoutAMessage) {
  Begin();
  ASSERT_TRUE(Run());
  ASSERT_EQ(DigitizeStatus, 2);
  const auto grid = DigitizeGrid.heights;
  const Refusal& r = GetParam();
  TMessForm& f = *MessForm;
  f.ShowMicrons(f.minx, r.x1);
  f.ShowMicrons(f.miny, r.y1);
  f.ShowMicrons(f.maxx, r.x2);
  f.ShowMicrons(f.maxy, r.y2);
  f.ShowMicrons(f.diffx, r.stepX);
  f.ShowMicrons(f.diffy, r.stepY);
  f.ShowMicrons(f.hochz, r.retract);
  const size_t before = Moves().size();
  RequestDigitizeStart();
  Beat();
  EXPECT_EQ(DigitizeSubstate, 10);
  EXPECT_EQ(DigitizeStatus, 2);
  EXPECT_EQ(DigitizeGrid.heights, grid);
  EXPECT_EQ(DigitizeGrid.columns, 2);
  for (int i = 0; i < 200; ++i) Beat();
  EXPECT_EQ(Moves().size(), before) << "nothing moves";
  EXPECT_EQ(errors.count, 0);
}

// In the first case the area is 500 um wide with a 1000 um step, so it holds less than one step.
INSTANTIATE_TEST_SUITE_P(Areas, RefusedStarts,
                         testing::Values(Refusal{0, 0, 500, 500, 1000, 1000, 2000},  // smaller than a step
                                         Refusal{0, 0, 0, 0, 1000, 1000, 2000},      // no area
                                         Refusal{0, 0, 5000, 5000, 1000, 1000, -1},  // negative retract
                                         Refusal{0, 0, 5000, 5000, 9, 1000, 2000},   // X step below 10
                                         Refusal{0, 0, 5000, 5000, 1000, 9, 2000}),  // Y step below 10
                         qvtest::CaseIndexName);

struct RetractCase {
  int32_t retract, refPosZ;
  const char* line;
};

class Retracts : public SmallRun, public testing::WithParamInterface<RetractCase> {};

// With both slopes at zero the first point's surface is at 40000. The moves are then the lift to
// Z0, the move to X0 Y0, the descent to the start Z, the probing and, fifth, the lift under test.
TEST_P(Retracts, LiftByTheRetractHeightOrToTheReferenceHeight) {
  // The plane at the first point lies at 40 mm.
  settings.probeSlopeX = settings.probeSlopeY = 0;
  ParamTable[P::REFPOSZ].value = GetParam().refPosZ;
  Begin();
  MessForm->ShowMicrons(MessForm->hochz, GetParam().retract);
  ASSERT_TRUE(Run());
  const Lines moves = Moves();
  ASSERT_GE(moves.size(), 6u);
  EXPECT_EQ(moves[3], "$I88,Z100000");
  EXPECT_EQ(moves[4], GetParam().line);
  EXPECT_EQ(DigitizeGrid.heights[0][0], 40000);
}

// A retract of 5000 with reference 0 lifts relatively by 5 mm. A reference of 39000 sends the head
// to that absolute Z instead. A retract of 0 goes back to the start Z of 20000.
INSTANTIATE_TEST_SUITE_P(Heights, Retracts,
                         testing::Values(RetractCase{5000, 0, "$E3,z-5000"}, RetractCase{2000, 39000, "$E3,Z39000"},
                                         RetractCase{0, 0, "$E3,Z20000"}),
                         qvtest::CaseIndexName);

struct TargetCase {
  int32_t mz, ac;
  const char* line;
};

class ProbingTargets : public SmallRun, public testing::WithParamInterface<TargetCase> {};

// The test waits for substate 72 and then reads the last move sent, which is the probing's target.
TEST_P(ProbingTargets, AreTheWorkingAreaOnlyWhenItIsMonitoredAndBelowTheMachine) {
  ParamTable[P::MZ].value = GetParam().mz;
  ParamTable[P::AC].value = GetParam().ac;
  Begin();
  RequestDigitizeStart();
  Beat();
  ASSERT_TRUE(BeatUntil([] { return DigitizeSubstate == 72; }));
  EXPECT_EQ(Moves().back(), GetParam().line) << "machine Z 20000";
}

// Only MZ 100000 with AC 1 aims at the working area's Z. With AC 0, or with an MZ of 0 or 10000
// that is not beyond the machine Z of 20000, the move aims at Z999999.
INSTANTIATE_TEST_SUITE_P(Targets, ProbingTargets,
                         testing::Values(TargetCase{100000, 1, "$I88,Z100000"}, TargetCase{100000, 0, "$I88,Z999999"},
                                         TargetCase{0, 1, "$I88,Z999999"}, TargetCase{10000, 1, "$I88,Z999999"}),
                         qvtest::CaseIndexName);

class SettingFiftyFour : public SmallRun, public testing::WithParamInterface<int32_t> {};

// Variant 0 is tried with versions on both sides of 16026. Below it no "#C54" line is sent. From
// it, "#C54,2" comes before each of the two probings, and "#C54,0" follows the preparation, each
// probing and the end.
TEST_P(SettingFiftyFour, IsSentOnlyFromVersion16026) {
  ControllerVariant = 0;
  ControllerVersion = GetParam();
  Begin();
  ASSERT_TRUE(Run());
  EXPECT_EQ(DigitizeStatus, 2);
  EXPECT_EQ(errors.count, 0);
  const int two = Count("#C54,2"), zero = Count("#C54,0");
  if (GetParam() < 16026) {
    EXPECT_EQ(two + zero, 0);
  } else {
    EXPECT_EQ(two, 2) << "before each probing";
    EXPECT_EQ(zero, 1 + 2 + 1) << "preparation, after each probing, end";
  }
  // Variant 0: the controller does not stop at the input itself.
  EXPECT_EQ(Count("$E88,Z100000"), 2);
  // Variant 0 probes with "$E88" moves, so no "$I88" line appears, yet the second height still
  // lands within 100 um of the plane.
  EXPECT_EQ(Count("$I88,Z100000"), 0);
  EXPECT_NEAR(DigitizeGrid.heights[0][1], Plane(1000, 0), 100) << "braked after the contact";
}

INSTANTIATE_TEST_SUITE_P(Versions, SettingFiftyFour, testing::Values(16025, 16026));

// Each of the three "@I221" checks finds the probe input forced on and shows error 13. The run
// then ends with no probing, both points at -1 and the dialog's LED red.
TEST_F(SmallRun, AProbeActiveBeforeProbingIsRefusedThreeTimesThenTheRunEnds) {
  Begin();
  sim->ForceInput(settings.probeBit, 1);
  ASSERT_TRUE(Run());
  EXPECT_EQ(errors.count, 3);
  EXPECT_EQ(errors.numbers, (std::vector<int32_t>{13, 13, 13}));
  EXPECT_EQ(Count("@I221"), 3);
  EXPECT_EQ(Count("$I88,Z100000"), 0);
  EXPECT_EQ(DigitizeStatus, 2);
  EXPECT_EQ(DigitizeGrid.heights, (std::vector<std::vector<int32_t>>{{-1, -1}}));
  EXPECT_EQ(MessForm->led->FaceColor(), QColor(255, 0, 0));
}

// The second point's surface is at 40000 + 1000 * 200 / 1000 = 40200, beyond the working-area Z of
// 40100, so its probing ends without contact. The point stays -1, NoContactCount counts it and the
// protocol names its position.
TEST_F(SmallRun, AProbingWithoutContactLeavesItsPointUnmeasuredAndTheRunGoesOn) {
  settings.probeSlopeX = 200;  // the second point's surface lies at 40.2 mm
  ParamTable[P::MZ].value = 40100;
  Begin();
  ASSERT_TRUE(Run());
  EXPECT_EQ(DigitizeGrid.heights, (std::vector<std::vector<int32_t>>{{40000, -1}}));
  EXPECT_EQ(NoContactCount, 1);
  EXPECT_TRUE(protocol.Has("Digitizing : no contact at X 1000 Y 0, point left unmeasured"));
  EXPECT_EQ(DigitizeStatus, 2);
}

// After the stop, the first point's height stays, the second point stays -1, StopSent counts the
// stop once and no packet is left queued.
TEST_F(SmallRun, AStopDuringAProbingBrakesOnceSwitchesBackAndLifts) {
  ControllerVariant = 0;
  ControllerVersion = 16026;
  Begin();
  RequestDigitizeStart();
  Beat();
  // The second point's probing, with the axes reported moving.
  ASSERT_TRUE(BeatUntil([] { return DigitizeSubstate == 72 && PointCounter == 1 && AxesMoving; }));
  StopDigitizing();
  ASSERT_TRUE(BeatUntil([] { return DigitizeSubstate == 10; }));
  const Lines stop = RunLines({"$", "@B", "@M", "#C", "#G"});
  // There are two "@B" lines, one for the first point's contact and one for the stop. The run ends
  // with @M0, #C54,0, @M1 and the lift to Z0, in that order.
  EXPECT_EQ(Count("@B"), 1 + 1) << "the first point's contact and the stop";
  EXPECT_EQ(stop.back(), "$E3,Z0");
  EXPECT_EQ(stop[stop.size() - 2], "@M1");
  EXPECT_EQ(stop[stop.size() - 3], "#C54,0");
  EXPECT_EQ(stop[stop.size() - 4], "@M0");
  EXPECT_EQ(StopSent, 1);
  EXPECT_EQ(DigitizeStatus, 2);
  EXPECT_NEAR(DigitizeGrid.heights[0][0], Plane(0, 0), 100) << "braked after the contact";
  EXPECT_EQ(DigitizeGrid.heights[0][1], -1);
  EXPECT_EQ(sim->QueuedPackets(), 0u);
}

// After the first beat the run waits in substate 41. One beat later replies stop being pumped, so
// within 2000 beats error 100 appears. The run then drops back to substate 10 with status 1, not
// the finished 2.
TEST_F(SmallRun, AMissingReplyShowsErrorHundredAndLeavesTheRunUnfinished) {
  Begin();
  RequestDigitizeStart();
  Beat();
  ASSERT_EQ(DigitizeSubstate, 41);
  Beat();
  pumpReplies = false;
  ASSERT_TRUE(BeatUntil([this] { return errors.count > 0; }, 2000));
  EXPECT_EQ(DigitizeSubstate, 10);
  EXPECT_EQ(DigitizeStatus, 1);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{100});
}

// A reply fed in byte by byte while probing leads to error 234. Digitizing is left with substate
// 0, the dialog closes with result 1, MachineHomed is cleared and one "@S" line is sent.
TEST_F(SmallRun, ALimitErrorEndsTheStateClosesTheDialogAndClearsHoming) {
  Begin();
  MachineHomed = 1;
  RequestDigitizeStart();
  Beat();
  ASSERT_TRUE(BeatUntil([] { return DigitizeSubstate == 72; }));
  for (char c : std::string("*034\r")) PutReplyByte(static_cast<uint8_t>(c));
  Beat();
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(errors.numbers, std::vector<int32_t>{234});
  EXPECT_NE(CurrentZustand, ZsDigitize);
  EXPECT_EQ(DigitizeSubstate, 0);
  EXPECT_EQ(MessForm->result(), 1);
  EXPECT_EQ(MachineHomed, 0);
  EXPECT_EQ(Sent({"@S"}).size(), 1u);
}

// Corner 2 pushes the manual state, and Beat only steps digitizing while it is the current state,
// so substate 23 waits. Once the machine position is set and the manual state is popped, one
// DigitizeStep copies X, Y and Z into maxx, maxy and startz.
TEST_F(SmallRun, ACornerTaughtByManualMovesFillsItsFields) {
  Begin();
  RequestCornerMove(2);
  Beat();
  ASSERT_EQ(CurrentZustand, ZsManual);
  Beat();
  EXPECT_EQ(DigitizeSubstate, 23) << "not stepped while the manual state runs";
  MachinePosition[0] = 12000;
  MachinePosition[1] = 34500;
  MachinePosition[2] = 7000;
  ZustandOp(POP, 0);
  DigitizeStep();
  EXPECT_EQ(DigitizeSubstate, 10);
  EXPECT_EQ(MessForm->FieldMicrons(MessForm->maxx), 12000);
  EXPECT_EQ(MessForm->FieldMicrons(MessForm->maxy), 34500);
  EXPECT_EQ(MessForm->FieldMicrons(MessForm->startz), 7000);
  EXPECT_EQ(MessForm->FieldMicrons(MessForm->minx), 0) << "the other corner stays";
}

}  // namespace
